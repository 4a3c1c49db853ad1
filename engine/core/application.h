#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneManager;
class Object;
struct World;

// The phases of one frame, in the order they run. Destruction asked for in a phase takes effect when
// that phase ends.
enum class FramePhase {
  None,         // outside a frame
  Time,         // 1. time and frame count advance
  Input,        // 2. platform events, input polling, pointer event dispatch
  Update,       // 3. first-started callbacks, then per-frame callbacks
  Tasks,        // 4. task continuations: timers, conditions, next-frame waits, main-thread queue
  Animation,    // 5. tweens and animators
  AfterUpdate,  // 6. after-frame callbacks
  Destruction,  // 7. pending destruction and scene load steps
  Render,       // 8. layout rebuild and render
  EndOfFrame,   // 9. end-of-frame waits, then destroyed objects are freed
};

// A part of the engine that takes part in the frame loop (tasks, tweens, input, rendering…). One of
// each type lives in the application, made on first use.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnPhase(FramePhase phase) { (void)phase; }
  // Runs before any object is destroyed at shutdown.
  virtual void OnShutdown() {}
};

// The running engine: the frame loop, the scenes and the subsystems. Exactly one is current at a time.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Current();
  static Application* TryCurrent();

  // Runs one whole frame whose delta time is `delta` seconds.
  void Step(double delta);
  // Runs frames on the clock until Quit is asked, sleeping to honour the target frame rate.
  void Run();
  // The clock Run reads, in seconds; the wall clock unless replaced (tests, replays).
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  FramePhase Phase() const { return phase_; }
  bool InFrame() const { return phase_ != FramePhase::None; }

  SceneManager& Scenes() { return *scenes_; }

  // The subsystem of type T, made (and joined to the frame loop) on first use.
  template <class T>
  T& System() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    systemIndex_.emplace(typeid(T), systems_.size());
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Queues work for the main thread (safe from any thread); it runs in the next task phase.
  void Post(std::function<void()> work);
  size_t PostedCount();

  // Called whenever an object is destroyed (after its callbacks).
  int AddDestroyListener(std::function<void(const Object&)> listener);
  void RemoveDestroyListener(int id);
  void NotifyDestroyed(const Object& object);

  World& GetWorld() { return *world_; }

 private:
  void RunPhase(FramePhase phase);
  void DrainPosted();

  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Subsystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
  std::vector<std::pair<int, std::function<void(const Object&)>>> destroyListeners_;
  int nextListenerId_ = 1;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  FramePhase phase_ = FramePhase::None;
  std::function<double()> clock_;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
  Application* previous_ = nullptr;
};

}  // namespace engine
