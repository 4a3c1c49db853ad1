#pragma once

#include "engine/core/component.h"
#include "engine/world/oriented_box.h"

namespace engine {

// The base of 2D colliders, which live in the world's x-y plane and only meet other 2D colliders.
class Collider2D : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }

  virtual OrientedRect WorldRect() const = 0;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  bool isTrigger_ = false;
};

}  // namespace engine
