#include "content/scenes/scene_building.h"

#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Glimmerfold::scenes {

engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  auto* object = engine::GameObject::CreateUi(name);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReferenceResolution);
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

}  // namespace Tessmor::Glimmerfold::scenes
