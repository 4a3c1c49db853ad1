#pragma once

#include <cstdint>

namespace Tessmor::Brackenkit {

// What a sound does once its source has stopped.
enum class StopActions : int32_t {
  None = 0,     // nothing
  Disable = 1,  // back to its pool, or deactivated when it is not pooled
  Destroy = 2,  // its scene object is destroyed
};

}  // namespace Tessmor::Brackenkit
