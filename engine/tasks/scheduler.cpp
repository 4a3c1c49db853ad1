/*
 * Keeps suspended coroutines in one list per kind of wait and resumes them from OnPhase: timers
 * and next-frame waits first, then polled conditions, then deferred step routines, with
 * end-of-frame waits in the last phase. Each pass moves its entries out before resuming, because
 * resumed code may wait again and append to the same lists. A separate index maps owner ids to
 * their coroutines, so that destruction or StopRoutines can cancel them.
 */
#include "engine/tasks/scheduler.h"

#include "engine/core/lifecycle.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tasks/routines.h"

namespace engine {
namespace detail {
void DestroyAllFrames();
}

namespace {
// Float steps of game time must not make a wait miss its frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::Scheduler() {
  destroyListener_ = Application::Current().AddDestroyListener([this](const Object& object) {
    CancelOwner(object.GetInstanceID());
    // A coroutine started by a callback while the objects go at shutdown is freed while they are
    // still in memory.
    if (shuttingDown_) Lifecycle::AfterDestruction(detail::DestroyAllFrames);
  });
}

Scheduler::~Scheduler() {
  if (auto* app = Application::TryCurrent()) app->RemoveDestroyListener(destroyListener_);
  detail::DestroyAllFrames();
}

Scheduler& Scheduler::Current() {
  return Application::Current().System<Scheduler>();
}

void Scheduler::OnShutdown() {
  shuttingDown_ = true;
  detail::DestroyAllFrames();
}

void Scheduler::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Tasks) RunTaskPhase();
  if (phase == FramePhase::EndOfFrame) RunEndOfFrame();
}

void Scheduler::AddTimer(double seconds, detail::FramePtr frame) {
  // The minimum frame makes even a wait of 0 seconds skip the current frame; the sequence number
  // keeps timers due at the same time in the order they were added.
  timers_.push(Timer{Time::Now() + seconds, Time::FrameCount() + 1, nextSeq_++, std::move(frame)});
}

void Scheduler::AddNextFrame(detail::FramePtr frame) {
  nextFrame_.emplace_back(Time::FrameCount(), std::move(frame));
}

void Scheduler::AddEndOfFrame(detail::FramePtr frame) {
  auto& app = Application::Current();
  // In the end-of-frame phase itself, or between frames, this frame's turn is under way or past,
  // so the wait is for the next one.
  bool thisFrame = app.InFrame() && app.Phase() != FramePhase::EndOfFrame;
  endOfFrame_.emplace_back(Time::FrameCount() + (thisFrame ? 0 : 1), std::move(frame));
}

void Scheduler::AddPoll(std::function<bool()> done, std::shared_ptr<std::exception_ptr> error,
                        detail::FramePtr frame) {
  polls_.push_back(Poll{std::move(done), std::move(error), std::move(frame)});
}

bool Scheduler::Poll::Over() {
  try {
    return done();
  } catch (...) {
    *error = std::current_exception();
    return true;
  }
}

void Scheduler::Defer(detail::FramePtr frame) {
  deferred_.push_back(std::move(frame));
}

void Scheduler::TrackOwner(int32_t ownerId, const detail::FramePtr& frame) {
  // The sweep runs only at sizes 16, 32, 64 and so on: 32 & 31 is 0, but 20 & 19 is 16. Its cost
  // per added entry thus stays small.
  auto& list = owners_[ownerId];
  // Drop finished entries now and then, so a long-lived owner's list does not grow without end.
  if (list.size() >= 16 && (list.size() & (list.size() - 1)) == 0)
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
  list.push_back(frame);
}

void Scheduler::CancelOwner(int32_t ownerId) {
  auto it = owners_.find(ownerId);
  if (it == owners_.end()) return;
  // Taken out of the map first: cancelling wakes awaiters, whose code may start coroutines for
  // this owner and so change owners_.
  auto list = std::move(it->second);
  owners_.erase(it);
  for (auto& weak : list)
    if (auto frame = weak.lock()) detail::Cancel(frame);
}

void Scheduler::RunTaskPhase() {
  const int64_t frameCount = Time::FrameCount();
  const double now = Time::Now();

  std::vector<detail::FramePtr> ready;
  std::vector<Timer> notYet;
  while (!timers_.empty() && timers_.top().due <= now + kTimeSlack) {
    Timer timer = timers_.top();
    timers_.pop();
    if (timer.minFrame > frameCount) {
      // Set aside until the loop ends; pushed back here, it would be on top again and the loop
      // would never finish.
      notYet.push_back(std::move(timer));
    } else {
      ready.push_back(std::move(timer.frame));
    }
  }
  for (auto& timer : notYet) timers_.push(std::move(timer));

  auto next = std::move(nextFrame_);
  nextFrame_.clear();
  for (auto& [frame, token] : next) {
    if (frame < frameCount) {
      ready.push_back(std::move(token));
    } else {
      nextFrame_.emplace_back(frame, std::move(token));
    }
  }

  for (auto& frame : ready) detail::Resume(std::move(frame));

  auto polls = std::move(polls_);
  polls_.clear();
  for (auto& poll : polls) {
    auto& frame = poll.frame;
    if (!frame->alive) continue;
    if (!frame->promise->OwnerAlive() || frame->cancelRequested) {
      detail::Resume(frame);  // cancels it
      continue;
    }
    // The gate comes first, so a condition is not evaluated while its routine is inactive.
    if (!frame->promise->GateOpen() || !poll.Over()) {
      polls_.push_back(std::move(poll));
      continue;
    }
    detail::Resume(frame);
  }

  // Includes routines deferred earlier in this phase; those still inactive go into the fresh
  // deferred_ for the next frame.
  auto deferred = std::move(deferred_);
  deferred_.clear();
  for (auto& frame : deferred) detail::Resume(std::move(frame));
}

void Scheduler::RunEndOfFrame() {
  const int64_t frameCount = Time::FrameCount();
  auto waiting = std::move(endOfFrame_);
  endOfFrame_.clear();
  std::vector<detail::FramePtr> ready;
  for (auto& [frame, token] : waiting) {
    if (frame <= frameCount) {
      ready.push_back(std::move(token));
    } else {
      endOfFrame_.emplace_back(frame, std::move(token));
    }
  }
  for (auto& frame : ready) detail::Resume(std::move(frame));
}

void StopRoutines(const Object& owner) {
  Scheduler::Current().CancelOwner(owner.GetInstanceID());
}

}  // namespace engine
