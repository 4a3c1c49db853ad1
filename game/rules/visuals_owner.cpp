/*
 * Keeps the link between a model object and its current visual. Taking one goes from
 * CreateVisuals, through the level's pool for classes that use it, to SetVisuals, which binds both
 * sides; detaching and clearing undo the link.
 */
#include "game/rules/visuals_owner.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "game/play/level_controller.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

IVisuals* VisualsOwner::GetVisuals() {
  SetVisuals(CreateVisuals());
  IVisuals* visuals = Visuals();
  if (!visuals) return nullptr;
  visuals->GameObject().SetActive(true);
  return visuals;
}

void VisualsOwner::DetachVisuals() {
  IVisuals* former = Visuals();
  if (!former) return;
  // Emptied before the visual is told, so the owner already has no current visual while Detach
  // runs.
  visuals_.Reset();
  former->Detach();
}

void VisualsOwner::ClearVisuals() {
  IVisuals* current = Visuals();
  if (!current) return;
  current->Clear();
  visuals_.Reset();
}

std::shared_ptr<IWithVisuals> VisualsOwner::Self() {
  // Gives an empty pointer when no shared pointer holds this object, as during its construction.
  std::shared_ptr<VisualsOwner> self = weak_from_this().lock();
  return self;
}

void VisualsOwner::SetVisuals(IVisuals* visuals) {
  visuals_ = engine::Ref<IVisuals>(visuals);
  if (visuals) visuals->SetOwner(Self());
}

IVisuals* VisualsOwner::TakeFromLevelPool(const engine::TemplateAsset* prefab) {
  LevelController* level = nullptr;
  if (!Brackenkit::ServiceLocator::GetService(level) || !level || !prefab) return nullptr;
  Brackenkit::PoolManager* pool = level->poolManager.Get();
  if (!pool) return nullptr;
  return pool->Get<IVisuals>(prefab, true, nullptr);
}

}  // namespace Tessmor::Glimmerfold
