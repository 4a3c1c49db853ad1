/*
 * Drives the frame loop. Step advances time, then walks the phases in a fixed order; RunPhase
 * hands a phase to Lifecycle first, then to the subsystems, and ends by flushing queued
 * destruction. Run repeats Step against a clock until quitting is requested. Work from other
 * threads enters through Post and leaves in the Tasks phase. A new application becomes current and
 * remembers the one before it, so nested applications must be destroyed in reverse order of
 * construction.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {
namespace {
Application* g_current = nullptr;
}  // namespace

Application::Application() : world_(std::make_unique<World>()), scenes_(std::make_unique<SceneManager>()) {
  previous_ = g_current;
  g_current = this;
  Time::Reset();
}

Application::~Application() {
  // Subsystems shut down while scene objects still exist; the scenes are unloaded only afterwards.
  for (auto& system : systems_) system->OnShutdown();
  scenes_->UnloadAll();
  Lifecycle::FlushDestroy();
  {
    // Work posted for a frame that will never come is dropped.
    std::lock_guard lock(postedMutex_);
    posted_.clear();
  }
  // Dead objects are freed while the subsystems still exist, so their destructors can reach them.
  // The second call below frees what subsystem destructors destroyed.
  Lifecycle::FreeDead();
  // Subsystems go in reverse order of creation, so later ones may rely on earlier ones.
  while (!systems_.empty()) systems_.pop_back();
  systemIndex_.clear();
  Lifecycle::FreeDead();
  // Restored last, because the Lifecycle calls above find their world through Current().
  g_current = previous_;
}

Application& Application::Current() {
  if (!g_current) throw std::logic_error("no engine::Application is running");
  return *g_current;
}

Application* Application::TryCurrent() {
  return g_current;
}

void Application::RunPhase(FramePhase phase) {
  phase_ = phase;
  switch (phase) {
    case FramePhase::Update:
      Lifecycle::RunStartAndUpdate();
      break;
    case FramePhase::AfterUpdate:
      Lifecycle::RunAfterUpdate();
      break;
    default:
      break;
  }
  // Subsystems may be added while the phase runs; index rather than iterate.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase);
  // Drained after the subsystems, so work they post during Tasks still runs in this frame.
  if (phase == FramePhase::Tasks) DrainPosted();
  if (phase == FramePhase::Destruction) {
    Lifecycle::FlushDestroy();
    // The step follows the flush, so it sees pending objects already gone; the last flush takes
    // what it queues.
    scenes_->Step();
  }
  Lifecycle::FlushDestroy();
}

void Application::Step(double delta) {
  phase_ = FramePhase::Time;
  Time::Advance(delta);
  RunPhase(FramePhase::Time);
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Update);
  RunPhase(FramePhase::Tasks);
  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::AfterUpdate);
  RunPhase(FramePhase::Destruction);
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrame);
  Lifecycle::FreeDead();
  phase_ = FramePhase::None;
}

void Application::Run() {
  auto now = [this] {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  double last = now();
  while (!quitRequested_) {
    double frameStart = now();
    double delta = frameStart - last;
    last = frameStart;
    // A long stall (a breakpoint, a dragged window) must not turn into one huge step.
    Step(std::clamp(delta, 0.0, 0.1));
    if (targetFrameRate_ > 0 && !clock_) {
      // At 60 fps with 4 ms of work, about 12.7 ms are left to sleep. A replaced clock never
      // sleeps.
      double left = 1.0 / targetFrameRate_ - (now() - frameStart);
      if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
}

void Application::Post(std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(work));
}

size_t Application::PostedCount() {
  std::lock_guard lock(postedMutex_);
  return posted_.size();
}

void Application::DrainPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postedMutex_);
    // Swapping lets the items run without the lock, so an item may call Post; that work waits for
    // the next drain.
    work.swap(posted_);
  }
  for (auto& item : work) item();
}

int Application::AddDestroyListener(std::function<void(const Object&)> listener) {
  int id = nextListenerId_++;
  destroyListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Application::RemoveDestroyListener(int id) {
  std::erase_if(destroyListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Application::NotifyDestroyed(const Object& object) {
  for (size_t i = 0; i < destroyListeners_.size(); ++i) destroyListeners_[i].second(object);
}

}  // namespace engine
