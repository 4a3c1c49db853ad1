#pragma once

#include "engine/core/component.h"

namespace engine {

// Fades and gates a whole branch of UI: its alpha multiplies every graphic below it (and those of
// nested groups), and with raycast blocking off the branch lets the pointer through.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  // Clamped to 0 … 1.
  void SetAlpha(float alpha);
  // Whether the branch's controls take input; a flag for the controls to read.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
