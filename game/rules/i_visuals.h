#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace Tessmor::Glimmerfold {

class IWithVisuals;

// An on-screen visual of a model object (a rune, a joker, a hand upgrade), implemented by the pickable
// item visuals. A visual keeps the object it shows alive while it is bound to it.
class IVisuals {
 public:
  virtual ~IVisuals() = default;

  // The object it shows, or nullptr while unbound.
  virtual IWithVisuals* Owner() const = 0;
  // Its transform in the scene.
  virtual engine::Transform& Transform() const = 0;
  // Its scene object.
  virtual engine::GameObject& GameObject() const { return Transform().GetGameObject(); }
  virtual bool Highlight() const = 0;
  virtual void SetHighlight(bool highlight) = 0;
  // Binds the visual to `owner`; returns the visual itself.
  virtual IVisuals* SetOwner(std::shared_ptr<IWithVisuals> owner) = 0;
  // Unbinds the visual and deactivates it, which returns a pooled visual to its pool.
  virtual void Clear() = 0;
  // Unbinds the visual and leaves it active where it is.
  virtual void Detach() = 0;
};

}  // namespace Tessmor::Glimmerfold
