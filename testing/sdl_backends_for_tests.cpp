// Compiled into every test program: the engine's SDL back ends are installed before the tests run, as
// the desktop program installs them at start.
#include "engine/platform/sdl_backends.h"

namespace {

struct InstallSdlBackendsAtStart {
  InstallSdlBackendsAtStart() { engine::InstallSdlBackends(); }
} installSdlBackendsAtStart;

}  // namespace
