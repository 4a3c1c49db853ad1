#pragma once

#include <functional>
#include <memory>

#include "engine/tasks/task.h"
#include "kit/collections/reactive_list.h"

namespace Tessmor::Glimmerfold {

// Runs a step routine between a start and an end callback, and remembers whether it was skipped.
// Skipping only sets the flag: the routine goes on and the end callback still runs.
class SkippableAction {
 public:
  // A shared list of actions; nothing adds to it.
  static ReactiveList<std::shared_ptr<SkippableAction>>& allActions();

  bool Active() const { return active_; }
  bool Completed() const { return completed_; }
  bool Skipped() const { return skipped_; }

  std::function<void()> onStart;
  std::function<void()> onEnd;
  // Makes the routine to wait for.
  std::function<engine::Task<void>()> action;

  SkippableAction& WithStart(std::function<void()> callback) {
    onStart = std::move(callback);
    return *this;
  }
  SkippableAction& WithEnd(std::function<void()> callback) {
    onEnd = std::move(callback);
    return *this;
  }
  SkippableAction& WithAction(std::function<engine::Task<void>()> routine) {
    action = std::move(routine);
    return *this;
  }

  // Sets Active, clears Completed and Skipped, runs onStart, then starts the routine (tied to no owner).
  // The routine runs the end callback as it was set at the start.
  void Start();
  // Sets Skipped while the action is active.
  void Skip();

 private:
  engine::Task<void> Run();

  bool active_ = false;
  bool completed_ = false;
  bool skipped_ = false;
};

}  // namespace Tessmor::Glimmerfold
