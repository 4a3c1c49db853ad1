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

  SkippableAction() = default;
  // A copy is a new action with the same callbacks; routines that run stay with their own action.
  SkippableAction(const SkippableAction& other);
  SkippableAction& operator=(const SkippableAction& other);
  ~SkippableAction();

  // Sets Active, clears Completed and Skipped, runs onStart, then starts the routine (tied to no owner).
  // When the routine has finished it runs onEnd as it is set then; an action dropped while its routine
  // runs ends with the onEnd it had last.
  void Start();
  // Sets Skipped while the action is active.
  void Skip();

 private:
  // What a running routine needs of its action, which may be gone by the time the routine ends.
  struct Ending {
    SkippableAction* action = nullptr;
    std::function<void()> lastOnEnd;
  };

  engine::Task<void> Run(std::shared_ptr<Ending> ending);

  std::shared_ptr<Ending> ending_ = std::make_shared<Ending>(Ending{this, {}});
  bool active_ = false;
  bool completed_ = false;
  bool skipped_ = false;
};

}  // namespace Tessmor::Glimmerfold
