#pragma once

#include <vector>

#include "engine/tasks/awaitables.h"
#include "engine/tasks/routines.h"
#include "engine/tasks/task.h"

namespace Tessmor::Brackenkit {

// Waits for step routines.
class TimingUtils {
 public:
  TimingUtils() = delete;

  // A wait that ends at the first check (once per frame) in which none of the routines still runs; an
  // empty collection ends it at the first check.
  static engine::detail::PollAwaiter WaitUntilDone(std::vector<engine::Task<void>> handles) {
    return engine::WaitUntil([handles = std::move(handles)] {
      for (const auto& handle : handles)
        if (engine::IsRunning(handle)) return false;
      return true;
    });
  }
};

}  // namespace Tessmor::Brackenkit
