/*
 * Shared building blocks for screens authored in code: each helper creates a UI object or adds a
 * component to one, sets it up and returns the part the caller goes on with. They stack: a canvas
 * is the root, rectangles are placed in it, images and texts are put on rectangles, and button
 * plates and toggles are composed of these. The objects belong to the scene tree; the returned
 * pointers are only for wiring.
 */
#include "content/scenes/scene_building.h"

#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/views/toggle_button.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Glimmerfold::scenes {

engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  auto* object = engine::GameObject::CreateUi(name);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReferenceResolution);
  // 0.5 weighs width and height equally, so on a screen of another shape than 1080 x 1920 the
  // canvas differs from the reference size in both directions. Anchor parts to the edge they
  // belong to.
  scaler->SetMatchWidthOrHeight(0.5f);
  object->AddComponent<Brackenkit::CanvasHelper>()->alwaysUseMainCamera = true;
  return object;
}

engine::RectTransform* MakeStretched(engine::GameObject* parent, const std::string& name) {
  auto* rect = engine::GameObject::CreateUi(name, parent)->GetRectTransform();
  rect->StretchToParent();
  return rect;
}

engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 offset, glm::vec2 size) {
  auto* rect = engine::GameObject::CreateUi(name, parent)->GetRectTransform();
  // With both anchors at one point the size delta is the full size, and the centred pivot makes
  // the offset point at the rectangle's centre. Anchor y 0, offset 120 and height 240 thus span 0
  // to 240 above the parent's bottom edge.
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition(offset);
  rect->SetSizeDelta(size);
  return rect;
}

engine::Image* MakeImage(engine::RectTransform* rect, glm::vec4 color, bool raycastTarget) {
  auto* image = rect->GetGameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycastTarget);
  return image;
}

engine::Text* MakeText(engine::RectTransform* rect, const std::string& text, float fontSize, glm::vec4 color,
                       engine::TextAnchor alignment) {
  auto* label = rect->GetGameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  // Texts never take presses, so a label does not cover the plate it lies on.
  label->SetRaycastTarget(false);
  return label;
}

engine::Text* MakeButtonPlate(engine::RectTransform* rect, const std::string& label, float fontSize, glm::vec4 plate,
                              glm::vec4 textColor) {
  MakeImage(rect, plate, true);
  auto* text = MakeText(MakeStretched(&rect->GetGameObject(), "Label"), label, fontSize, textColor);
  text->SetFontStyle(engine::FontStyle::Bold);
  return text;
}

ToggleButton* MakeToggle(engine::GameObject* parent, const std::string& name, float y, const std::string& label) {
  constexpr glm::vec4 kGold{0.96f, 0.82f, 0.42f, 1.0f};
  constexpr glm::vec4 kPale{0.90f, 0.90f, 0.97f, 1.0f};
  constexpr glm::vec4 kMuted{0.68f, 0.68f, 0.80f, 1.0f};
  constexpr glm::vec4 kDark{0.08f, 0.07f, 0.14f, 1.0f};
  // `y` goes to the row's centre: -280 with a height of 130 covers 215 to 345 below the parent's
  // top edge.
  auto* row = MakeRect(parent, name + "Row", {0.5f, 1.0f}, {0.0f, y}, {700.0f, 130.0f});
  MakeText(MakeRect(&row->GetGameObject(), "Label", {0.0f, 0.5f}, {190.0f, 0.0f}, {380.0f, 100.0f}), label, 50.0f,
           kPale, engine::TextAnchor::MiddleLeft);
  // The plate's own label stays empty, since the On and Off texts stretched over it do the
  // labelling. Centred 120 from the right edge and 220 wide, the switch covers 470 to 690 of the
  // row, clear of the label's 0 to 380.
  auto* toggle = MakeButton<ToggleButton>(&row->GetGameObject(), name, {1.0f, 0.5f}, {-120.0f, 0.0f}, {220.0f, 100.0f},
                                          "", 40.0f, kDark, kPale);
  auto* on = MakeStretched(&toggle->GetGameObject(), "On");
  MakeText(on, "On", 44.0f, kGold)->SetFontStyle(engine::FontStyle::Bold);
  auto* off = MakeStretched(&toggle->GetGameObject(), "Off");
  MakeText(off, "Off", 44.0f, kMuted)->SetFontStyle(engine::FontStyle::Bold);
  toggle->itemsOn = {on};
  toggle->itemsOff = {off};
  // Needs both item lists filled first, so that the starting state reaches the two texts.
  toggle->SetToggleOn(false);
  return toggle;
}

}  // namespace Tessmor::Glimmerfold::scenes
