/*
 * Applies its effects on activation, pop first, then width, then breathing, and stops the
 * breathing on deactivation. The pop needs a registered UiManager and is skipped without one; the
 * other two work alone.
 */
#include "kit/ui/ui_element_helper.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/transform_tweens.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "kit/ui/ui_manager.h"

namespace Tessmor::Brackenkit {

namespace {

constexpr float kBreatheScale = 1.05f;
constexpr float kBreatheSeconds = 2.0f;

}  // namespace

engine::RectTransform* UiElementHelper::Parent() {
  UiElement* element = uiElement.Get();
  engine::RectTransform* own = element ? element->RectTransform() : nullptr;
  return own ? dynamic_cast<engine::RectTransform*>(own->Parent()) : nullptr;
}

void UiElementHelper::SetSizePercentX(float value) {
  // Stored even when sizing is off, so a later activation with `useSizePercentX` set can apply it.
  sizePercentX = value;
  if (!useSizePercentX) return;
  UiElement* element = uiElement.Get();
  engine::RectTransform* own = element ? element->RectTransform() : nullptr;
  engine::RectTransform* parent = Parent();
  if (!own || !parent) return;
  // Uses the parent's width at the time of this call: 400 wide at 0.25 gives 100.
  own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, parent->Size().x * value);
}

void UiElementHelper::OnActivated() {
  UiManager* manager = nullptr;
  hasUIManager = ServiceLocator::GetService(manager) && manager;
  uiManager = manager;
  if (popOnEnable && hasUIManager) {
    engine::RectTransform* popped = popContainer.Get();
    if (!popped && uiElement) popped = uiElement->RectTransform();
    manager->Pop(popped);
  }
  if (useSizePercentX) SetSizePercentX(sizePercentX);
  if (breathe && breatheContainer) {
    // A stopped loop leaves its scale part way, so each activation starts again from 1. One leg
    // lasts 2 seconds, so a full breath takes 4, repeated until the tween is killed.
    breatheContainer->SetLocalScale({1.0f, 1.0f, 0.0f});
    _breatheTween =
        engine::DOScale(*breatheContainer, glm::vec3(kBreatheScale, kBreatheScale, 0.0f), kBreatheSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void UiElementHelper::OnDeactivated() {
  _breatheTween.Kill();
}

}  // namespace Tessmor::Brackenkit
