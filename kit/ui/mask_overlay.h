#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "kit/ui/space.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tessmor::Brackenkit {

class CanvasHelper;

// Dims the whole screen and leaves one rectangular hole through which a chosen element stays visible
// and takes the pointer. A hole over a UI rectangle glides to its place; a hole over a world object
// follows the object's screen projection in every frame. Hole positions are screen pixels, hole sizes
// canvas units of the mask's canvas.
class MaskOverlay : public engine::Component {
 public:
  // What the hole follows.
  enum class TargetMode { None = 0, D2 = 1, D3 = 2 };

  // The description of one hole. Shared by reference: the mask keeps the record it was given.
  struct MaskOptions {
    // Set by the world-target form of Unmask; no placement reads it.
    bool follow = false;
    // The UI rectangle the hole covers.
    engine::Ref<engine::RectTransform> maskTarget;
    // The world object the hole follows; it wins over `maskTarget`.
    engine::Ref<engine::Transform> target;
    // Offset of the hole's centre from the target's position.
    glm::vec3 followOffset{0.0f};
    // Size of the box around that centre whose projection the hole covers.
    glm::vec3 followSize{0.0f};
    // Screen pixels added to the hole's width and height.
    glm::vec2 padding{0.0f};
    // With Self, the offset and the size turn and scale with the target.
    Space followSpace = Space::World;

    std::shared_ptr<MaskOptions> Clone() const { return std::make_shared<MaskOptions>(*this); }
    bool operator==(const MaskOptions& other) const;
    // "MaskOptions { follow = …, maskTarget = …, target = …, followOffset = …, followSize = …,
    // padding = …, followSpace = … }".
    std::string ToString() const;
    size_t Hash() const;
  };

  // The canvas helper of the mask's canvas; its inverse scale factor turns pixel sizes into canvas units.
  engine::Ref<CanvasHelper> canvasHelper;
  // The dimming image over the screen; it carries the hole.
  engine::Ref<engine::Image> maskOverlay;
  // The mask as a whole: faded in and out, and hidden while the mask is hidden.
  engine::Ref<engine::CanvasGroup> maskGroup;
  // The hole's rectangle, hidden while there is no hole.
  engine::Ref<engine::RectTransform> unmaskItem;

  // Fades the mask in over 0.3 s and completes 0.3 s later; at once when it is already showing. Asked
  // for while a hide runs, it waits for the hide to end and then shows.
  engine::Task<void> ShowMask();
  // Clears the hole and fades the mask out over 0.3 s, then hides it; at once when a hide runs already.
  engine::Task<void> HideMask();
  // Cuts the hole the options describe (a world target wins over a UI target) and shows the mask; with
  // neither, stores the options and completes at once without a new hole and without a show; a hole
  // that is already up is left where it is (it no longer follows its target).
  engine::Task<void> Unmask(std::shared_ptr<MaskOptions> options);
  // Cuts a hole that follows a world object: `size` and `offset` around its position, along `space`.
  engine::Task<void> Unmask(engine::Transform* followTarget, glm::vec3 size, glm::vec3 offset, Space space);
  // Cuts a hole over a UI rectangle, `padding` screen pixels larger than it, and shows the mask.
  engine::Task<void> Unmask(engine::RectTransform* target, glm::vec2 padding);
  // Changes the current hole's padding; nothing without a current hole description.
  MaskOverlay& SetPadding(glm::vec2 padding);
  // Removes the hole.
  void ClearUnmask();

  // Whether there is a hole.
  bool IsUnmask() const { return targetMode != TargetMode::None; }
  // The options of the current hole, or of the last one after the hole was cleared; nullptr before any.
  const std::shared_ptr<MaskOptions>& CurrentUnmaskOptions() const { return currentUnmaskOptions_; }
  TargetMode GetTargetMode() const { return targetMode; }
  bool IsShowing() const { return isShowing; }
  bool IsHiding() const { return isHiding; }

 protected:
  void OnActivated() override;
  void OnUpdate() override;

 private:
  bool ShowingMask() const;
  // One step of the gliding placement over a UI rectangle.
  void UpdateMaskPositionForRectTransform();
  // One step of the placement over a world object.
  void UpdateMaskPosition();
  // Whether the current mode's target is still there; clears the hole (with a warning) when it is gone.
  bool TargetAlive();
  // Cuts the dimming image where the hole lies now, or nowhere.
  void ApplyHole();
  // Replaces a running fade of the mask's alpha.
  void FadeTo(float alpha);

  std::array<glm::vec3, 4> corners{};
  std::array<glm::vec3, 4> screenCorners{};
  // Kept beside the other corner arrays; no placement needs it.
  std::array<glm::vec3, 4> viewPortCorners{};
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Canvas> maskTargetCanvas;
  TargetMode targetMode = TargetMode::None;
  std::shared_ptr<MaskOptions> currentUnmaskOptions_;
  bool isShowing = false;
  bool isHiding = false;
  engine::Tween fade_;
};

}  // namespace Tessmor::Brackenkit

template <>
struct std::hash<Tessmor::Brackenkit::MaskOverlay::MaskOptions> {
  size_t operator()(const Tessmor::Brackenkit::MaskOverlay::MaskOptions& options) const {
    return options.Hash();
  }
};
