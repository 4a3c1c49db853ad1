/*
 * Holds one process-wide set of back ends, with empty entries until the program installs its own;
 * an install replaces the whole set.
 */
#include "engine/platform/backends.h"

#include <utility>

namespace engine {
namespace {

Backends& Installed() {
  static Backends backends;
  return backends;
}

}  // namespace

void InstallBackends(Backends backends) {
  Installed() = std::move(backends);
}

const Backends& InstalledBackends() {
  return Installed();
}

}  // namespace engine
