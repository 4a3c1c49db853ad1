#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/application.h"

namespace engine {

namespace detail {
class TweenCore;
}

// Advances every running tween once a frame, in the animation phase, by the frame's delta time.
// Tweens made while the update runs (from a completion callback, say) start with the next frame.
class TweenManager final : public Subsystem {
 public:
  // The manager of the running application.
  static TweenManager& Current();

  void OnPhase(FramePhase phase) override;
  // Ends every tween without running callbacks or waking awaiters: nothing may resume while the engine
  // shuts down, not even through a kill from a deactivation callback.
  void OnShutdown() override;

  // Starts updating a top-level tween.
  void Add(std::shared_ptr<detail::TweenCore> tween);
  // Advances every tween by `dt` seconds; the animation phase calls it with the frame's delta.
  void Update(double dt);

  // Top-level tweens still running (nested ones are counted in their sequence).
  size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;
  bool updating_ = false;
};

}  // namespace engine
