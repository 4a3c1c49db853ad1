#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/tasks/task.h"

namespace engine {

// Resumes waiting coroutines in the task phase of the frame: timers, next-frame waits, polled
// conditions and step routines held back while their owner was inactive; end-of-frame waits in the
// last phase. It also cancels the coroutines of destroyed owners and, at shutdown, frees every
// coroutine that is still suspended before any object goes (and any started while they go).
class Scheduler final : public Subsystem {
 public:
  Scheduler();
  ~Scheduler() override;

  static Scheduler& Current();

  void OnPhase(FramePhase phase) override;
  void OnShutdown() override;

  // Resumes in the first frame whose time is at least `seconds` later than now, and never in this one.
  void AddTimer(double seconds, detail::FramePtr frame);
  void AddNextFrame(detail::FramePtr frame);
  void AddEndOfFrame(detail::FramePtr frame);
  // Resumes once `done` returns true; checked once per frame. Should it throw, the exception goes to
  // `error` and the coroutine is resumed to receive it.
  void AddPoll(std::function<bool()> done, std::shared_ptr<std::exception_ptr> error, detail::FramePtr frame);
  // A step routine whose owner is inactive: retried every frame.
  void Defer(detail::FramePtr frame);

  // Cancels every coroutine bound to the owner with this instance id.
  void CancelOwner(int32_t ownerId);
  void TrackOwner(int32_t ownerId, const detail::FramePtr& frame);

  size_t PendingTimers() const { return timers_.size(); }

 private:
  struct Timer {
    double due;
    int64_t minFrame;
    uint64_t seq;
    detail::FramePtr frame;
    bool operator>(const Timer& other) const { return due != other.due ? due > other.due : seq > other.seq; }
  };
  struct Poll {
    std::function<bool()> done;
    std::shared_ptr<std::exception_ptr> error;
    detail::FramePtr frame;
    // True when the wait is over: the condition holds or threw.
    bool Over();
  };

  void RunTaskPhase();
  void RunEndOfFrame();

  std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> timers_;
  std::vector<std::pair<int64_t, detail::FramePtr>> nextFrame_;
  // End-of-frame waits with the frame whose end they wait for.
  std::vector<std::pair<int64_t, detail::FramePtr>> endOfFrame_;
  std::vector<Poll> polls_;
  std::vector<detail::FramePtr> deferred_;
  std::unordered_map<int32_t, std::vector<std::weak_ptr<detail::FrameToken>>> owners_;
  uint64_t nextSeq_ = 0;
  int destroyListener_ = 0;
  bool shuttingDown_ = false;
};

}  // namespace engine
