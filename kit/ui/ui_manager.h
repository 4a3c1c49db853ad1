#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/subject.h"
#include "engine/world/animation_curve.h"

namespace engine {
class RectTransform;
}

namespace Tessmor::Brackenkit {

class SoundController;
class SoundManager;
class UiElement;

// The UI service: plays the button-press sound for every press of any element and runs the pop scale
// animation. It registers itself in the ServiceLocator when created.
class UiManager : public engine::Component {
 public:
  // Scale over time of the pop animation.
  engine::AnimationCurve popCurve;
  // The sound of every press.
  engine::Template<SoundController> buttonPressPrefab;
  // Kept with the scene's sounds; nothing plays it.
  engine::Template<SoundController> _pressSoundPrefab;

  // Nothing publishes on it.
  engine::Observable<UiElement*> UIClick() const { return uiClick.AsObservable(); }

  // Pops `target`: its scale follows the pop curve from one frame into it to the curve's last key, or
  // until the target is destroyed. Returns at once; the animation runs as a routine of the manager's
  // object. A missing target pops nothing and logs a warning.
  void Pop(engine::RectTransform* target);

  // Every press is valid.
  static bool ValidatePress(UiElement* source);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void PlayPressSound();

  engine::Ref<SoundManager> soundManager;
  engine::Subject<UiElement*> uiClick;
  int pressSubscription_ = 0;
};

}  // namespace Tessmor::Brackenkit
