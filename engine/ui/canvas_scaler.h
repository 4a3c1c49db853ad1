#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class Canvas;

// Sets the scale factor of the canvas on its object: constant, or following the screen size against a
// reference resolution. It recomputes whenever the screen is resized and whenever a setting changes.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  // Screen pixels per canvas unit for a screen of `screen` pixels: the width ratio and the height ratio
  // to the reference, blended linearly by `match` (0: width only, 1: height only, clamped to 0 … 1).
  // A reference without area counts as a ratio of 1.
  static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);

  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  // The factor of the constant mode.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  glm::vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 resolution);
  // 0 … 1: how much the height ratio counts against the width ratio. Stored as given.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Recomputes the canvas's scale factor now.
  void Handle();

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  float scaleFactor_ = 1.0f;
  glm::vec2 reference_{1080.0f, 1920.0f};
  float match_ = 0.0f;
};

}  // namespace engine
