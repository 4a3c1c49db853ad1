#include "game/shell/skippable_action.h"

#include "engine/tasks/awaitables.h"

namespace Tessmor::Glimmerfold {

ReactiveList<std::shared_ptr<SkippableAction>>& SkippableAction::allActions() {
  static ReactiveList<std::shared_ptr<SkippableAction>> actions;
  return actions;
}

void SkippableAction::Start() {
  active_ = true;
  completed_ = false;
  skipped_ = false;
  if (onStart) onStart();
  Run().Forget();
}

void SkippableAction::Skip() {
  if (active_) skipped_ = true;
}

engine::Task<void> SkippableAction::Run() {
  // The action object may be dropped by its owner while its routine runs; keep the callbacks here.
  auto end = onEnd;
  if (action) {
    engine::Task<void> routine = action();
    auto done = [routine] { return routine.IsDone(); };
    co_await engine::WaitUntil(done);
  }
  if (end) end();
}

}  // namespace Tessmor::Glimmerfold
