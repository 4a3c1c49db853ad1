/*
 * Publishes the frame count as a stream in each update phase; the subsystem that owns the subject
 * is looked up when someone subscribes, not when EveryUpdate is called.
 */
#include "engine/rx/every_update.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/rx/subject.h"

namespace engine {
namespace {

class EveryUpdateSystem final : public Subsystem {
 public:
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::Update) frames.OnNext(Time::FrameCount());
  }
  Subject<int64_t> frames;
};

}  // namespace

Observable<int64_t> EveryUpdate() {
  return Observable<int64_t>([](Observer<int64_t> observer) {
    return Application::Current().System<EveryUpdateSystem>().frames.Subscribe(std::move(observer));
  });
}

}  // namespace engine
