/*
 * Trims the heap, then converts the second field of /proc/self/statm, resident pages, to
 * megabytes; a failed read gives 0.
 */
#include "resident_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace bench {

double ResidentMegabytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace bench
