#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text_anchor.h"
#include "kit/ui/ui_element.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {
class ToggleButton;
}

namespace Tessmor::Glimmerfold::scenes {

// The portrait layout every screen is authored at.
inline constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

// A screen-space canvas at the reference resolution, with its canvas helper.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);
// A rectangle stretched over its parent.
engine::RectTransform* MakeStretched(engine::GameObject* parent, const std::string& name);
// A rectangle anchored at `anchor` (0…1 of the parent), centred `offset` units from it.
engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 offset, glm::vec2 size);
engine::Image* MakeImage(engine::RectTransform* rect, glm::vec4 color, bool raycastTarget = true);
engine::Text* MakeText(engine::RectTransform* rect, const std::string& text, float fontSize, glm::vec4 color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A pressable button: a coloured plate (the raycast target) with a centred label, carrying a `Button`
// (a UiElement or a class derived from it).
engine::Text* MakeButtonPlate(engine::RectTransform* rect, const std::string& label, float fontSize, glm::vec4 plate,
                              glm::vec4 textColor);
template <class Button = Brackenkit::UiElement>
Button* MakeButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const std::string& label, float fontSize, glm::vec4 plate, glm::vec4 textColor) {
  engine::RectTransform* rect = MakeRect(parent, name, anchor, offset, size);
  MakeButtonPlate(rect, label, fontSize, plate, textColor);
  return rect->GetGameObject().AddComponent<Button>();
}

// A labelled on/off switch row, 700 units wide, its top `y` units from the parent's top edge (negative
// down): the label on the left, the switch (showing "On" or "Off") on the right; off at first.
ToggleButton* MakeToggle(engine::GameObject* parent, const std::string& name, float y, const std::string& label);

}  // namespace Tessmor::Glimmerfold::scenes
