/*
 * Carries coroutines from start to end. RegisterFrame lists a new frame and tells the scheduler
 * its owner; Resume runs it until its next wait, cancels it or defers it; Cancel ends it, and
 * UnregisterFrame takes it off the list. The alive, running and cancelRequested flags on the
 * shared token tie these together, since the token stays valid after the coroutine frame is freed.
 */
#include "engine/tasks/task.h"

#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/tasks/routines.h"
#include "engine/tasks/scheduler.h"

namespace engine::detail {
namespace {

// Every coroutine frame that has not finished, so that shutdown can free the suspended ones.
std::unordered_map<FrameToken*, std::weak_ptr<FrameToken>>& Frames() {
  static std::unordered_map<FrameToken*, std::weak_ptr<FrameToken>> frames;
  return frames;
}

}  // namespace

Binding& PendingBinding() {
  thread_local Binding pending;
  return pending;
}

Binding BindingFor(const Component& owner) {
  Binding binding;
  binding.life = owner.Life();
  binding.ownerId = owner.GetInstanceID();
  return binding;
}

Binding BindingFor(const GameObject& owner) {
  Binding binding;
  binding.life = owner.Life();
  binding.ownerId = owner.GetInstanceID();
  binding.gate = &owner;
  binding.gateLife = owner.Life();
  return binding;
}

bool PromiseBase::GateOpen() const {
  if (!binding.gate) return true;
  // The life token is checked first because gate is a raw pointer that may outlive its object.
  return binding.gateLife && binding.gateLife->alive && binding.gate->ActiveInHierarchy();
}

void StateBase::Complete() {
  // Moved to locals so that what the callbacks capture, such as the lambda Async keeps alive, is
  // released when this call ends.
  auto waiting = std::move(continuations);
  continuations.clear();
  auto pending = std::move(callbacks);
  callbacks.clear();
  for (auto& frame : waiting) Resume(std::move(frame));
  for (auto& callback : pending) callback();
}

void StateBase::Fail(std::exception_ptr e, bool canceled) {
  error = std::move(e);
  status = canceled ? TaskStatus::Canceled : TaskStatus::Failed;
  Complete();
}

void Resume(FramePtr frame) {
  if (!frame || !frame->alive) return;
  PromiseBase* promise = frame->promise;
  if (!promise->OwnerAlive() || frame->cancelRequested) {
    Cancel(frame);
    return;
  }
  if (!promise->GateOpen()) {
    Scheduler::Current().Defer(std::move(frame));
    return;
  }
  frame->running = true;
  frame->handle.resume();
  // The coroutine may be gone by now; the token held here is not.
  frame->running = false;
}

void Suspended(const FramePtr& frame) {
  frame->running = false;
  if (frame->cancelRequested || !frame->promise->OwnerAlive()) Cancel(frame);
}

void Cancel(const FramePtr& frame) {
  if (!frame->alive) return;
  frame->cancelRequested = true;
  if (frame->running) return;
  Lifecycle::AfterDestruction([frame] {
    // Checked again because this may run later, after the coroutine has ended or been resumed.
    if (frame->alive && !frame->running) frame->promise->CancelFrame();
  });
}

bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const TaskCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

void TouchScheduler() {
  if (auto* app = Application::TryCurrent()) app->System<Scheduler>();
}

void RegisterFrame(const FramePtr& frame) {
  Frames()[frame.get()] = frame;
  if (auto* app = Application::TryCurrent()) {
    auto& scheduler = app->System<Scheduler>();
    if (frame->promise->binding.Bound()) scheduler.TrackOwner(frame->promise->binding.ownerId, frame);
  }
}

void UnregisterFrame(const FramePtr& frame) {
  Frames().erase(frame.get());
}

void DestroyAllFrames() {
  // Moved out because destroying a frame runs its locals' destructors, which may add or remove
  // entries. The destroyed coroutines' tasks are not completed, so their awaiters do not wake.
  auto frames = std::move(Frames());
  Frames().clear();
  for (auto& [raw, weak] : frames) {
    auto frame = weak.lock();
    if (!frame || !frame->alive || frame->running) continue;
    frame->alive = false;
    frame->handle.destroy();
  }
}

void LogForgottenFailure(const StateBase& state) {
  if (state.status == TaskStatus::Failed) Log::Exception(state.error);
}

}  // namespace engine::detail
