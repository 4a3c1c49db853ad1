#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/play/stages/stage_controller.h"

namespace engine {
class Camera;
}

namespace Tessmor::Brackenkit {
class SoundManager;
class UiElement;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {
class GameEntity;
class GameEvents;
class GameSettings;
class GameState;
class IVisuals;
class IWithVisuals;
class ItemDescriptionUI;
class PickUpItem;
class Player;
class ShopItemSlot;
}  // namespace Tessmor::Glimmerfold

namespace Tessmor::Glimmerfold::Stages {

// The shop room of a level: two joker offers and two hand upgrades for the run currency. The player
// selects an offer by clicking its visual, buys it with the buy button and leaves with continue.
class ShopStage : public StageController {
 public:
  // How many offers of each kind the shop makes at most.
  static constexpr int kOffers = 2;

  // Authored.
  engine::Ref<engine::Transform> jokersContainer;
  engine::Ref<engine::Transform> runesContainer;
  engine::Ref<ItemDescriptionUI> descriptionUI;
  engine::Ref<Brackenkit::UiElement> buttonBuy;
  engine::Ref<Brackenkit::UiElement> buttonSell;
  engine::Ref<Brackenkit::UiElement> buttonContinue;
  engine::Ref<engine::Transform> playerTargetPosition;
  // The template of the offer slots, taken from the level's pool.
  const engine::TemplateAsset* slotPrefab = nullptr;

  // The run's player.
  Glimmerfold::Player* Player() const;
  // The joker offers still for sale, and the hand-upgrade offers.
  const std::vector<engine::Ref<ShopItemSlot>>& JokerSlots() const { return jokerSlots; }
  const std::vector<engine::Ref<ShopItemSlot>>& UpgradeSlots() const { return upgradeSlots; }
  // The selected offer's visual, or nullptr.
  IVisuals* HighlightedItem() const { return highlightedItem.Value().Get(); }

  // Selects a clicked offer, or clears the selection when it is the one selected.
  void Click(PickUpItem* item);
  // Buys the selected offer when the run currency pays for it.
  void BuyClicked(Brackenkit::UiElement* source);
  void GetJokers();
  void GetUpdgradeRunes();

  void Clear() override;
  std::string GetLabel() const override { return "Shop"; }

 protected:
  engine::Task<void> StartStage() override;
  void OnActivated() override;
  void OnDeactivated() override { disposables.Clear(); }

 private:
  // Takes a slot from the pool under `container` at the offer position `index` and puts `visuals` in it.
  ShopItemSlot* MakeSlot(engine::Transform* container, int index, IVisuals* visuals, int32_t cost);
  void ShowSelection(IVisuals* previous, IVisuals* current);
  // Whether `visuals` still shows `offer`.
  static bool StillShows(IVisuals* visuals, const std::weak_ptr<IWithVisuals>& offer);

  engine::DisposableBag disposables;
  engine::Ref<GameEntity> playerCharacter;
  engine::Ref<GameEvents> gameEvents;
  GameSettings* gameSettings = nullptr;
  GameState* gameState = nullptr;
  engine::Ref<Brackenkit::SoundManager> soundManager;
  engine::Ref<LevelController> level;
  engine::Ref<engine::Camera> cam;
  std::vector<engine::Ref<ShopItemSlot>> jokerSlots;
  std::vector<engine::Ref<ShopItemSlot>> upgradeSlots;
  engine::ReactiveProperty<engine::Ref<IVisuals>> highlightedItem{engine::Ref<IVisuals>()};
  // The offer the selected visual showed when it was selected: a visual that went back to the pool
  // (bought) and may show something else later is no longer the selection's to touch.
  std::weak_ptr<IWithVisuals> selectedOwner_;
  // The offer of the selection before the latest click.
  std::weak_ptr<IWithVisuals> priorOwner_;
  // The offers the shop made; it owns them until a joker is bought.
  std::vector<std::shared_ptr<IWithVisuals>> offers_;
};

}  // namespace Tessmor::Glimmerfold::Stages
