/*
 * Fills the shop with random offers, tracks the one the player clicked and trades it for run
 * currency. Activation looks up the services, subscribes to the clicks and then builds the offers,
 * which need the game state and the level's pool. A click changes highlightedItem, whose
 * subscription redraws highlight, description and buttons through ShowSelection; BuyClicked acts
 * on that same selection. Visuals are pooled and can come back with another owner, so a purchase
 * also requires the visual to match the weakly held offer.
 */
#include "game/play/stages/shop_stage.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/camera.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/items/hand_upgrade_rune.h"
#include "game/play/items/hand_upgrade_rune_visuals.h"
#include "game/play/items/item_description_ui.h"
#include "game/play/items/joker_visuals.h"
#include "game/play/items/pick_up_item.h"
#include "game/play/items/shop_item_slot.h"
#include "game/play/first_click.h"
#include "game/play/level_controller.h"
#include "game/rules/joker.h"
#include "game/rules/player.h"
#include "game/shell/game_events.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "kit/util/utils.h"

namespace Tessmor::Glimmerfold::Stages {
namespace {

void SetShown(const engine::Ref<Brackenkit::UiElement>& button, bool shown) {
  if (Brackenkit::UiElement* element = button.Get()) element->GetGameObject().SetActive(shown);
}

}  // namespace

Glimmerfold::Player* ShopStage::Player() const {
  LevelController* running = level.Get();
  return running ? running->player.get() : nullptr;
}

void ShopStage::OnActivated() {
  SetShown(buttonSell, false);
  SetShown(buttonBuy, false);
  GameEvents* events = nullptr;
  Brackenkit::ServiceLocator::GetService(events);
  gameEvents = events;
  Brackenkit::ServiceLocator::GetService(gameSettings);
  Brackenkit::ServiceLocator::GetService(gameState);
  LevelController* running = nullptr;
  Brackenkit::ServiceLocator::GetService(running);
  level = running;
  Brackenkit::SoundManager* sounds = nullptr;
  Brackenkit::ServiceLocator::GetService(sounds);
  soundManager = sounds;
  cam = engine::Camera::Main();
  // Drops the subscriptions of an earlier activation, so that one click does not run two handlers.
  disposables.Clear();

  if (Brackenkit::UiElement* button = buttonContinue.Get())
    OnFirstClick(*button, [this] {
      if (LevelController* current = level.Get()) current->Next().Forget();
    }).AddTo(disposables);
  if (Brackenkit::UiElement* button = buttonBuy.Get())
    button->Click()
        .Subscribe([this](Brackenkit::UiElement* const& source) { BuyClicked(source); })
        .AddTo(disposables);
  if (GameEvents* hub = gameEvents.Get())
    hub->Click()
        .Subscribe([this](ICanPickUp* const& item) {
          if (auto* pickUp = dynamic_cast<PickUpItem*>(item)) Click(pickUp);
        })
        .AddTo(disposables);
  // Pairwise delivers the old value with the new one, so ShowSelection can move the highlight. The
  // first click pairs with the empty initial value.
  highlightedItem.AsObservable()
      .Pairwise()
      .Subscribe([this](const engine::Pair<engine::Ref<IVisuals>>& pair) {
        ShowSelection(pair.previous.Get(), pair.current.Get());
      })
      .AddTo(disposables);

  GetJokers();
  GetUpdgradeRunes();
}

ShopItemSlot* ShopStage::MakeSlot(engine::Transform* container, int index, IVisuals* visuals, int32_t cost) {
  LevelController* running = level.Get();
  Brackenkit::PoolManager* pool = running ? running->poolManager.Get() : nullptr;
  if (!pool || !slotPrefab) return nullptr;
  auto* slot = pool->Get<ShopItemSlot>(slotPrefab, true, container);
  if (!slot) return nullptr;
  Brackenkit::Utils::SetParentReset(slot->GetTransform(), container);
  slot->GetTransform().SetLocalPosition({0.25f - 0.5f * float(index), 0.0f, 0.0f});
  slot->Set(visuals, cost);
  return slot;
}

void ShopStage::GetJokers() {
  if (!gameState) return;
  std::vector<JokerAsset*> unlocked(gameState->unlockedJokers.begin(), gameState->unlockedJokers.end());
  // With fewer unlocked jokers than offers, each is offered once; with none, no joker is offered.
  const int count = std::min<int>(kOffers, int(unlocked.size()));
  for (int i = 0; i < count; ++i) {
    // Each draw is from the whole list, so both offers can name the same asset. They are still
    // separate Joker objects with their own visuals, by which a purchase tells them apart.
    auto joker = std::make_shared<Joker>(Brackenkit::Utils::GetRandom(unlocked));
    offers_.push_back(joker);
    IVisuals* visuals = joker->GetVisuals();
    if (ShopItemSlot* slot = MakeSlot(jokersContainer.Get(), i, visuals, joker->costCurrency1))
      jokerSlots.emplace_back(slot);
  }
}

// Unlike the jokers, the number of offers does not shrink with the list: a single scoring hand
// would be offered twice.
void ShopStage::GetUpdgradeRunes() {
  if (!gameState || gameState->ScoringHands().empty()) return;
  for (int i = 0; i < kOffers; ++i) {
    auto rune = std::make_shared<HandUpgradeRune>(Brackenkit::Utils::GetRandom(gameState->ScoringHands()));
    offers_.push_back(rune);
    IVisuals* visuals = rune->GetVisuals();
    if (ShopItemSlot* slot = MakeSlot(runesContainer.Get(), i, visuals, rune->costCurrency1)) {
      if (visuals) visuals->Transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
      upgradeSlots.emplace_back(slot);
    }
  }
}

// Both owners are updated before highlightedItem changes, because that change runs ShowSelection,
// which reads priorOwner_. Clicking A and then B leaves A's offer in priorOwner_ and B's in
// selectedOwner_; clicking B again clears the selection without a sound.
void ShopStage::Click(PickUpItem* item) {
  if (!item) return;
  const bool reselected = HighlightedItem() == item;
  priorOwner_ = selectedOwner_;
  selectedOwner_.reset();
  if (reselected && StillShows(item, priorOwner_)) {
    highlightedItem.SetValue(engine::Ref<IVisuals>());
    return;
  }
  // The owner is kept weakly: only to tell later whether the visual still shows it. A selected visual
  // that was bought went back to the pool; shown again for another offer, clicking it selects anew.
  for (const auto& offer : offers_)
    if (offer.get() == item->Owner()) selectedOwner_ = offer;
  // The reference equals the stored one here, so the notification is forced; otherwise the
  // description would stay on the old offer.
  if (reselected)
    highlightedItem.SetValueAndForceNotify(engine::Ref<IVisuals>(item));
  else
    highlightedItem.SetValue(engine::Ref<IVisuals>(item));
  if (Brackenkit::SoundManager* sounds = soundManager.Get(); sounds && gameSettings)
    sounds->PlaySound(gameSettings->sounds.itemSelect.Get(), item->GetTransform().Position());
}

// Locking comes first, so the address of an expired offer, which a new object could occupy, is not
// compared.
bool ShopStage::StillShows(IVisuals* visuals, const std::weak_ptr<IWithVisuals>& offer) {
  if (!visuals) return false;
  auto owner = offer.lock();
  return owner && visuals->Owner() == owner.get();
}

void ShopStage::ShowSelection(IVisuals* previous, IVisuals* current) {
  SetShown(buttonSell, false);
  SetShown(buttonBuy, false);
  // A bought offer's visual went back to the pool and is no longer ours to un-highlight.
  if (StillShows(previous, priorOwner_)) previous->SetHighlight(false);
  if (!current) {
    if (ItemDescriptionUI* popup = descriptionUI.Get()) popup->Hide();
    return;
  }
  current->SetHighlight(true);
  if (ItemDescriptionUI* popup = descriptionUI.Get()) popup->Show(*current);
  SetShown(buttonBuy, true);
}

// The selection survives a purchase. A second press stops at StillShows, because ClearVisuals has
// parted the visual from its offer by then. Too little currency returns before anything has
// changed.
void ShopStage::BuyClicked(Brackenkit::UiElement*) {
  IVisuals* selected = HighlightedItem();
  LevelController* running = level.Get();
  if (!selected || !running || !StillShows(selected, selectedOwner_)) return;
  int32_t price = 0;
  if (auto* jokerVisuals = dynamic_cast<JokerVisuals*>(selected)) {
    auto joker = std::dynamic_pointer_cast<Joker>(selectedOwner_.lock());
    if (!joker || jokerVisuals->Owner() != joker.get()) return;
    if (running->Currency1().Value() < joker->costCurrency1) return;
    price = joker->costCurrency1;
    // Iterates over a copy: std::erase shifts jokerSlots, and `held` must stay valid while it is
    // the value being erased.
    auto slots = jokerSlots;
    for (const auto& held : slots) {
      ShopItemSlot* slot = held.Get();
      if (!slot || slot->Visuals() != selected) continue;
      slot->DetachVisuals();
      slot->GetGameObject().SetActive(false);
      std::erase(jokerSlots, held);
    }
    joker->ClearVisuals();
    running->player->AddJoker(joker);
  } else if (dynamic_cast<HandUpgradeRuneVisuals*>(selected)) {
    auto rune = std::dynamic_pointer_cast<HandUpgradeRune>(selectedOwner_.lock());
    if (!rune) return;
    if (running->Currency1().Value() < rune->costCurrency1) return;
    price = rune->costCurrency1;
    // The slot stays in upgradeSlots, unlike a joker's, so its price remains on show.
    running->player->LevelUpScoringHand(rune->asset);
    rune->ClearVisuals();
  } else {
    return;
  }
  // Reads the currency afresh, so a change made while the item was granted is not overwritten.
  running->Currency1().SetValue(running->Currency1().Value() - price);
  if (Brackenkit::SoundManager* sounds = soundManager.Get(); sounds && gameSettings)
    sounds->GetAndPlay(gameSettings->sounds.purchased.Get());
}

engine::Task<void> ShopStage::StartStage() {
  playerCharacter = PlacePlayerCharacter(playerTargetPosition.Get());
  co_return;
}

// Slots leave the shop's hierarchy before it is destroyed, because destroying an object takes its
// children along and the slots belong to the pool. Deactivating them lets the pool have them back.
void ShopStage::Clear() {
  for (auto* slots : {&jokerSlots, &upgradeSlots})
    for (const auto& held : *slots)
      if (ShopItemSlot* slot = held.Get()) {
        slot->DetachVisuals();
        slot->GetTransform().SetParent(nullptr);
        slot->GetGameObject().SetActive(false);
      }
  jokerSlots.clear();
  upgradeSlots.clear();
  engine::Destroy(&GetGameObject());
}

}  // namespace Tessmor::Glimmerfold::Stages
