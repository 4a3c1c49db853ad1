#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/rx/disposable.h"

namespace engine {

// Keeps the canvases of the application ready to draw: before each frame's render (and whenever the
// screen is resized) it refreshes every scaler and every screen-space canvas's placement, then runs the
// layouts whose inputs changed.
class UiSystem final : public Subsystem {
 public:
  UiSystem();
  ~UiSystem() override;

  static UiSystem& Current() { return Application::Current().System<UiSystem>(); }

  void OnPhase(FramePhase phase) override;
  // Brings canvases and layouts up to date; once per frame unless forced.
  void PrepareFrame(bool force = false);
  // Refreshes scalers and canvas placement for a new screen size.
  void RefreshCanvases();

 private:
  Disposable screenSubscription_;
  int64_t preparedFrame_ = -1;
  std::unordered_map<int32_t, std::unordered_map<int32_t, uint64_t>> layoutSignatures_;
  // The root canvases met by the last layout pass (a buffer kept across frames).
  std::vector<int32_t> rootCanvasIds_;
};

}  // namespace engine
