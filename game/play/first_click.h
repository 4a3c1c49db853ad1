#pragma once

#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

// Runs `action` on the first click of `button` only: the button hides and the subscription ends with
// that click, so a quick second click cannot run it again. Disposing the result ends it unclicked.
inline engine::Disposable OnFirstClick(Brackenkit::UiElement& button, std::function<void()> action) {
  auto subscription = std::make_shared<engine::Disposable>();
  engine::Ref<Brackenkit::UiElement> buttonRef(&button);
  *subscription = button.Click().Subscribe([subscription, buttonRef, action](Brackenkit::UiElement* const&) {
    subscription->Dispose();
    if (Brackenkit::UiElement* pressed = buttonRef.Get()) pressed->GetGameObject().SetActive(false);
    action();
  });
  return engine::Disposable([subscription] { subscription->Dispose(); });
}

}  // namespace Tessmor::Glimmerfold
