#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Tessmor::Brackenkit {
class CanvasHelper;
}

namespace Tessmor::Glimmerfold {

// An on-screen pointer that shows while the primary button is held and follows it. Its rectangle is
// placed in canvas units from the canvas's bottom-left corner, so it is anchored there.
class ShowPointerController : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.1f;

  // Authored.
  engine::Ref<Brackenkit::CanvasHelper> _pointerCanvas;
  bool _showPointer = true;
  engine::Ref<engine::RectTransform> _pointer;
  engine::Ref<engine::CanvasGroup> _pointerCanvasGroup;

  void ShowPointer();
  void HidePointer();
  bool ShowingPointer() const { return _showingPointer; }

 protected:
  void OnStarted() override;
  void OnActivated() override;
  void OnDestroyed() override;

 private:
  void FadeTo(float alpha);

  bool _showingPointer = false;
  engine::DisposableBag disposables;
  engine::Tween fade;
};

}  // namespace Tessmor::Glimmerfold
