/*
 * Runs an action's callbacks around an awaited routine. Start hands Run a shared Ending, so the
 * coroutine can still find its end callback after the action itself is gone.
 */
#include "game/shell/skippable_action.h"

#include "engine/tasks/awaitables.h"

namespace Tessmor::Glimmerfold {

ReactiveList<std::shared_ptr<SkippableAction>>& SkippableAction::allActions() {
  static ReactiveList<std::shared_ptr<SkippableAction>> actions;
  return actions;
}

// ending_ is left out on purpose: its default initializer makes a new Ending that points to this
// copy. A shared one would let the destruction of either action cut off the other's routine.
SkippableAction::SkippableAction(const SkippableAction& other)
    : onStart(other.onStart),
      onEnd(other.onEnd),
      action(other.action),
      active_(other.active_),
      completed_(other.completed_),
      skipped_(other.skipped_) {}

SkippableAction& SkippableAction::operator=(const SkippableAction& other) {
  onStart = other.onStart;
  onEnd = other.onEnd;
  action = other.action;
  active_ = other.active_;
  completed_ = other.completed_;
  skipped_ = other.skipped_;
  return *this;
}

SkippableAction::~SkippableAction() {
  // Saves the last onEnd for a routine still running, then clears the pointer so that Run does not
  // read a destroyed action.
  ending_->lastOnEnd = std::move(onEnd);
  ending_->action = nullptr;
}

void SkippableAction::Start() {
  // The flags are reset before onStart, so a Skip called from inside onStart counts.
  active_ = true;
  completed_ = false;
  skipped_ = false;
  if (onStart) onStart();
  Run(ending_).Forget();
}

void SkippableAction::Skip() {
  if (active_) skipped_ = true;
}

engine::Task<void> SkippableAction::Run(std::shared_ptr<Ending> ending) {
  // The routine is made at the start; the end callback is looked up once it has finished.
  if (action) {
    engine::Task<void> routine = action();
    auto done = [routine] { return routine.IsDone(); };
    co_await engine::WaitUntil(done);
  }
  // After the wait only `ending` is used, never a member. The callback is copied out first, so it
  // may replace onEnd or drop the action while it runs.
  std::function<void()> end = ending->action ? ending->action->onEnd : ending->lastOnEnd;
  if (end) end();
}

}  // namespace Tessmor::Glimmerfold
