#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "game/rules/i_visuals.h"
#include "game/rules/i_with_visuals.h"

namespace engine {
class TemplateAsset;
}

namespace Tessmor::Glimmerfold {

// The base of model objects that own at most one on-screen visual (runes, jokers, hand upgrades). Owners
// are made with std::make_shared: a visual is bound to its owner through a shared pointer.
class VisualsOwner : public IWithVisuals, public std::enable_shared_from_this<VisualsOwner> {
 public:
  ~VisualsOwner() override = default;
  VisualsOwner(const VisualsOwner&) = delete;
  VisualsOwner& operator=(const VisualsOwner&) = delete;

  // The current visual, or nullptr (also once its scene object is destroyed).
  IVisuals* Visuals() const { return visuals_.Get(); }

  // Takes a new visual and makes it the current one; nullptr when none can be made. A visual held before
  // stays bound and on screen.
  IVisuals* GetVisuals() override;
  // Lets the current visual go, leaving it active where it is.
  void DetachVisuals();
  // Sends the current visual back (deactivated, so a pooled one returns to its pool).
  void ClearVisuals();

 protected:
  VisualsOwner() = default;

  // Makes a visual for this owner, or nullptr when none can be made.
  virtual IVisuals* CreateVisuals() = 0;

  // This owner as the visuals see it.
  std::shared_ptr<IWithVisuals> Self();
  // An activated, unparented instance of `prefab` from the registered level's pool, as a visual; nullptr
  // while no level is registered or the template is not (yet) registered.
  static IVisuals* TakeFromLevelPool(const engine::TemplateAsset* prefab);

 private:
  void SetVisuals(IVisuals* visuals);

  engine::Ref<IVisuals> visuals_;
};

}  // namespace Tessmor::Glimmerfold
