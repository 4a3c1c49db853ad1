#pragma once

// What the bench process holds in memory, for the drawn-frame benchmarks' counters.
namespace bench {

// The process's resident memory in megabytes (10^6 bytes), read after the heap has handed its free
// pages back to the system, so that what an earlier benchmark freed does not count.
double ResidentMegabytes();

}  // namespace bench
