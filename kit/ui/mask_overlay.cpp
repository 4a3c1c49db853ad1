/*
 * Runs a dimming mask as a small state machine of two flags, a target mode and one shared options
 * record. Unmask stores the record and the mode and then awaits ShowMask; from there OnUpdate
 * checks the target, moves the hole's rectangle by the placement for the mode, and cuts the image
 * where that rectangle lies. HideMask clears the hole first, fades, and resets the flags at its
 * end, which is what a waiting ShowMask looks for. The placements dereference the record and its
 * target, so TargetAlive has to run before them.
 */
#include "kit/ui/mask_overlay.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "engine/world/camera.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/mask_hole.h"
#include "kit/ui/record_text.h"

namespace Tessmor::Brackenkit {

namespace {

constexpr float kFadeSeconds = 0.3f;
// A UI hole covers this share of its remaining way per second of frame time (capped at all of it).
constexpr float kGlidePerSecond = 10.0f;

void HashCombine(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// std::hash gives 0.0 and -0.0 the same value, as it must here because the two compare equal.
size_t HashFloats(std::initializer_list<float> values) {
  size_t seed = 0;
  for (float v : values) HashCombine(seed, std::hash<float>{}(v));
  return seed;
}

std::string SpaceName(Space space) {
  return space == Space::Self ? "Self" : "World";
}

}  // namespace

// ---- MaskOptions ----

bool MaskOverlay::MaskOptions::operator==(const MaskOptions& other) const {
  return follow == other.follow && maskTarget == other.maskTarget && target == other.target &&
         followOffset == other.followOffset && followSize == other.followSize && padding == other.padding &&
         followSpace == other.followSpace;
}

// Covers the same seven fields as operator==, so equal records hash alike. Changing a field, as
// SetPadding does, changes the hash, so a record used as a key in a hashed container must stay
// unchanged.
size_t MaskOverlay::MaskOptions::Hash() const {
  size_t seed = std::hash<bool>{}(follow);
  HashCombine(seed, std::hash<const void*>{}(maskTarget.Get()));
  HashCombine(seed, std::hash<const void*>{}(target.Get()));
  HashCombine(seed, HashFloats({followOffset.x, followOffset.y, followOffset.z, followSize.x, followSize.y,
                                followSize.z, padding.x, padding.y}));
  HashCombine(seed, std::hash<int>{}(static_cast<int>(followSpace)));
  return seed;
}

std::string MaskOverlay::MaskOptions::ToString() const {
  return fmt::format(
      "MaskOptions {{ follow = {}, maskTarget = {}, target = {}, followOffset = {}, followSize = {}, padding "
      "= {}, "
      "followSpace = {} }}",
      RecordText::Bool(follow), RecordText::ObjectName(maskTarget.Get()),
      RecordText::ObjectName(target.Get()), RecordText::Vector(followOffset), RecordText::Vector(followSize),
      RecordText::Vector(padding), SpaceName(followSpace));
}

// ---- Showing and hiding ----

void MaskOverlay::OnActivated() {
  mainCamera = engine::Camera::Main();
  // The mask starts with a hide, so a show asked for right after activation waits out these 0.3 s.
  HideMask().Forget();
}

engine::Task<void> MaskOverlay::ShowMask() {
  // A show asked for during a hide comes after it, so the mask does not end hidden.
  if (isHiding) co_await engine::WaitWhile([this] { return isHiding; });
  // Tested after the wait because HideMask resets isShowing when it ends; an earlier test would
  // still read true and return without a show.
  if (isShowing) co_return;
  // Set before the delay, so a second call during the fade returns at once instead of restarting
  // it from alpha 0.
  isShowing = true;
  if (engine::CanvasGroup* group = maskGroup.Get()) {
    // Alpha goes to 0 before the object is activated, so the mask does not flash up at an old
    // alpha.
    group->SetAlpha(0.0f);
    group->GetGameObject().SetActive(true);
  }
  FadeTo(1.0f);
  co_await engine::Delay(kFadeSeconds);
}

engine::Task<void> MaskOverlay::HideMask() {
  if (isHiding) co_return;
  isHiding = true;
  // Clearing at the start rather than at the end lets an Unmask made during the fade keep its new
  // hole for the show that follows.
  ClearUnmask();
  FadeTo(0.0f);
  co_await engine::Delay(kFadeSeconds);
  if (engine::CanvasGroup* group = maskGroup.Get()) group->GetGameObject().SetActive(false);
  isShowing = false;
  isHiding = false;
}

void MaskOverlay::FadeTo(float alpha) {
  // Two live fades would both write the group's alpha, so the old one is stopped first.
  if (fade_.IsActive()) fade_.Kill();
  engine::CanvasGroup* group = maskGroup.Get();
  if (!group) return;
  fade_ = engine::DOFade(*group, alpha, kFadeSeconds);
}

bool MaskOverlay::ShowingMask() const {
  return maskOverlay && maskOverlay->RaycastTarget();
}

// ---- Holes ----

engine::Task<void> MaskOverlay::Unmask(std::shared_ptr<MaskOptions> options) {
  // The record is stored, not copied: the caller's later changes reach the next placement, and
  // SetPadding writes into the caller's record.
  currentUnmaskOptions_ = options;
  targetMode = TargetMode::None;
  if (options && options->target) {
    targetMode = TargetMode::D3;
  } else if (options && options->maskTarget) {
    targetMode = TargetMode::D2;
  } else {
    // No target: done at once, with no new hole and no show; a hole that is up is left as it is.
    co_return;
  }
  co_await ShowMask();
}

engine::Task<void> MaskOverlay::Unmask(engine::Transform* followTarget, glm::vec3 size, glm::vec3 offset,
                                       Space space) {
  targetMode = TargetMode::D3;
  auto options = std::make_shared<MaskOptions>();
  options->follow = true;
  options->target = followTarget;
  options->followSize = size;
  options->followOffset = offset;
  options->followSpace = space;
  currentUnmaskOptions_ = std::move(options);
  co_await ShowMask();
}

engine::Task<void> MaskOverlay::Unmask(engine::RectTransform* target, glm::vec2 padding) {
  targetMode = TargetMode::D2;
  maskTargetCanvas = target ? target->GetGameObject().GetComponentInParent<engine::Canvas>(true) : nullptr;
  auto options = std::make_shared<MaskOptions>();
  options->maskTarget = target;
  options->padding = padding;
  currentUnmaskOptions_ = std::move(options);
  if (canvasHelper) canvasHelper->UpdateScaleFactor();
  co_await ShowMask();
  // Another Unmask or a hide may have changed the state during the fade, so it is checked again.
  // TargetAlive stands last because it clears the hole and warns when it fails.
  if (targetMode == TargetMode::D2 && isShowing && !isHiding && TargetAlive()) {
    UpdateMaskPositionForRectTransform();
    ApplyHole();
  }
}

MaskOverlay& MaskOverlay::SetPadding(glm::vec2 padding) {
  if (currentUnmaskOptions_) currentUnmaskOptions_->padding = padding;
  return *this;
}

void MaskOverlay::ClearUnmask() {
  // The mode goes to None before ApplyHole, which would otherwise cut the image again at the old
  // rectangle. The options record stays.
  targetMode = TargetMode::None;
  if (unmaskItem) unmaskItem->GetGameObject().SetActive(false);
  ApplyHole();
}

bool MaskOverlay::TargetAlive() {
  const MaskOptions* options = currentUnmaskOptions_.get();
  // Mode None also counts as gone and would log the warning, so both callers test the mode first.
  bool alive = false;
  if (options && targetMode == TargetMode::D2) alive = options->maskTarget != nullptr;
  if (options && targetMode == TargetMode::D3) alive = options->target != nullptr;
  if (!alive) {
    // A hole never outlives its target: the placement would read a destroyed object.
    engine::Log::Warning(*this, "The mask target is gone: the hole is cleared");
    ClearUnmask();
  }
  return alive;
}

void MaskOverlay::OnUpdate() {
  if (isHiding || !isShowing || targetMode == TargetMode::None) return;
  if (!TargetAlive()) return;
  if (unmaskItem) unmaskItem->GetGameObject().SetActive(true);
  if (targetMode == TargetMode::D2) {
    UpdateMaskPositionForRectTransform();
  } else {
    UpdateMaskPosition();
  }
  ApplyHole();
}

void MaskOverlay::ApplyHole() {
  engine::Image* image = maskOverlay.Get();
  if (!image) return;
  engine::RectTransform* hole = unmaskItem.Get();
  if (targetMode == TargetMode::None || !hole) {
    image->SetHole(std::nullopt);
    return;
  }
  image->SetHole(MaskHole::ScreenRect(*hole, canvasHelper.Get()));
}

void MaskOverlay::UpdateMaskPositionForRectTransform() {
  const MaskOptions& options = *currentUnmaskOptions_;
  engine::RectTransform* hole = unmaskItem.Get();
  if (!hole) return;
  MaskHole::ScreenCorners(*options.maskTarget, corners, screenCorners);
  const engine::Rect bounds = MaskHole::Bounds(screenCorners);
  const glm::vec2 inverse = canvasHelper ? canvasHelper->ScaleFactorInv() : glm::vec2(1.0f);
  const glm::vec2 centre = bounds.Center();
  const glm::vec2 goal = (bounds.Size() + options.padding) * inverse;

  // The clamp keeps a long frame from overshooting: 1/60 s gives a sixth of the way and 0.1 s all
  // of it, while 0.2 s would give 2 and throw the hole as far past the goal as it was short of it.
  const float t = std::clamp(kGlidePerSecond * engine::Time::DeltaTime(), 0.0f, 1.0f);
  const glm::vec3 p = hole->Position();
  hole->SetPosition({p.x + (centre.x - p.x) * t, p.y + (centre.y - p.y) * t, 0.0f});
  const glm::vec2 s = hole->Size();
  const glm::vec2 size = s + (goal - s) * t;
  hole->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
  hole->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

void MaskOverlay::UpdateMaskPosition() {
  const MaskOptions& options = *currentUnmaskOptions_;
  engine::RectTransform* hole = unmaskItem.Get();
  // Fetched again when the camera from activation is missing or gone; with none at all the hole
  // stays where it was.
  if (!mainCamera) mainCamera = engine::Camera::Main();
  engine::Camera* camera = mainCamera.Get();
  if (!hole || !camera) return;
  const engine::Transform& target = *options.target;
  const glm::vec3 position = target.Position();
  glm::vec3 centre;
  glm::vec3 half;
  if (options.followSpace == Space::Self) {
    centre = position + target.TransformVector(options.followOffset);
    half = target.TransformVector(options.followSize) * 0.5f;
  } else {
    centre = position + options.followOffset;
    half = options.followSize * 0.5f;
  }
  // Only the centre and two opposite corners of the box are projected.
  const std::array<glm::vec3, 3> projected = {camera->WorldToScreenPoint(centre),
                                              camera->WorldToScreenPoint(centre - half),
                                              camera->WorldToScreenPoint(centre + half)};
  // The hole jumps here without gliding and takes the projected depth as its z. For the size, a
  // box 4 world units wide at 384 pixels each makes 1536 pixels, or 768 canvas units at an inverse
  // of 0.5.
  hole->SetPosition(projected[0]);
  MaskHole::SetSize(*hole, MaskHole::Bounds(projected).Size(), options.padding, canvasHelper.Get());
}

}  // namespace Tessmor::Brackenkit
