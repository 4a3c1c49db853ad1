#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tessmor::Brackenkit {

class CanvasHelper;

// An older, simpler dimming mask: an overlay shown and hidden as a whole, with a hole that follows a UI
// rectangle in every frame once one is given. The overlay's image, when it has one, lets the pointer
// through the hole.
class OverlayMask : public engine::Component {
 public:
  // Which placement the hole follows.
  enum class TargetMode { TwoD = 0, ThreeD = 1 };

  // Its inverse scale factor turns pixel sizes into canvas units.
  engine::Ref<CanvasHelper> canvasHelper;
  // The overlay, shown and hidden as a whole.
  engine::Ref<engine::GameObject> maskOverlay;
  // The hole.
  engine::Ref<engine::RectTransform> mask;
  // Screen pixels added to the hole's width and height.
  glm::vec2 maskPadding{0.0f};
  TargetMode targetMode = TargetMode::TwoD;

  // Keeps the hole over a UI rectangle from now on and shows the overlay. `maxDuration` is not used.
  void ShowMask(engine::RectTransform* target, float maxDuration = 0.0f);
  // Shows the overlay with the hole at a screen position and of a size in canvas units.
  void ShowMask(glm::vec2 pos, glm::vec2 size);
  // Records a world target and shows the overlay; the hole is not moved.
  void ShowMask(engine::Transform* followTarget, glm::vec3 size);
  // Forgets the world target.
  void ShowMask(glm::vec3 position, glm::vec3 size);
  // Stops the placement and hides the overlay.
  void HideMask();

  bool ShowsMask() const { return showMask; }

 protected:
  void OnActivated() override;
  void OnUpdate() override;

 private:
  void UpdateMaskPositionForRectTransform();
  void UpdateMaskPosition();
  // Cuts the overlay's image where the hole lies now, or nowhere.
  void ApplyHole(bool cut);

  bool showMask = false;
  engine::Ref<engine::RectTransform> maskTargetRectTransform;
  engine::Ref<engine::Canvas> maskTargetCanvas;
  bool follow = false;
  engine::Ref<engine::Transform> target;
  std::array<glm::vec3, 4> corners{};
  std::array<glm::vec3, 4> screenCorners{};
  // Kept beside the other corner arrays; no placement needs it.
  std::array<glm::vec3, 4> viewportCorners{};
};

}  // namespace Tessmor::Brackenkit
