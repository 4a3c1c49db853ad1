/*
 * Exercises the shop in a simulated play world, with small templates built in code in place of
 * authored ones. The fixture registers the templates, prices and sounds first; each test then
 * unlocks the jokers it needs and calls OpenShop, which activates the stage and so creates the
 * offers. Selections go through the event hub as they would in play, while purchases call the
 * handler directly. Several tests let a few frames pass so that released visuals are back in the
 * pool and can be handed out again.
 */
#include "game/play/stages/shop_stage.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "game/play/items/hand_upgrade_rune.h"
#include "game/play/items/hand_upgrade_rune_visuals.h"
#include "game/play/items/item_description_ui.h"
#include "game/play/items/joker_visuals.h"
#include "game/play/items/shop_item_slot.h"
#include "game/testing/play_test_world.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "game/rules/player.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/shell/game_settings.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold::Stages {
namespace {

// Creates the parts that the slot's fields refer to. The price panel and the visual's holder are
// siblings, so a visual can go while the price stays shown.
engine::GameObject* BuildSlot(engine::GameObject* parent) {
  auto* object = engine::GameObject::Create("Slot", parent);
  auto* slot = object->AddComponent<ShopItemSlot>();
  auto* panel = engine::GameObject::CreateUi("Price", object);
  slot->ui = panel->GetRectTransform();
  slot->costText = engine::GameObject::CreateUi("Cost", panel)->AddComponent<engine::Text>();
  slot->visualsContainer = &engine::GameObject::Create("Holder", object)->GetTransform();
  return object;
}

// One builder serves both item kinds, since each instantiation has the plain function signature
// that Register is given for slots too.
template <class T>
engine::GameObject* BuildItem(engine::GameObject* parent) {
  auto* object = engine::GameObject::Create("Item", parent);
  auto* item = object->AddComponent<T>();
  item->highlightTransform = &engine::GameObject::Create("Model", object)->GetTransform();
  return object;
}

class ShopStageTest : public ::testing::Test, public testing::PlayTestWorld {
 protected:
  // Both jokers cost 7, so the expected prices hold whichever asset is drawn. Their visuals also
  // share one template, which lets the pool reuse a visual of one joker for the other.
  ShopStageTest() {
    slotTemplate = engine::TemplateAsset::Register("ShopStageTest.Slot", BuildSlot);
    engine::TemplateAsset::Register("ShopStageTest.Joker", BuildItem<JokerVisuals>);
    engine::TemplateAsset::Register("ShopStageTest.Upgrade", BuildItem<HandUpgradeRuneVisuals>);
    content.settings->upgradeRuneVisuals = engine::TemplateReference<HandUpgradeRuneVisuals>("ShopStageTest.Upgrade");
    // The returned lists gain an entry with each playback, so the tests use their size as a play
    // count.
    selectSounds = SoundTemplate("ShopStageTest.Select");
    purchaseSounds = SoundTemplate("ShopStageTest.Purchased");
    content.settings->sounds.itemSelect = SoundSettings::Sound("ShopStageTest.Select");
    content.settings->sounds.purchased = SoundSettings::Sound("ShopStageTest.Purchased");
    for (JokerAsset* joker : {&ember, &leech}) {
      joker->jokerVisuals = engine::TemplateReference<JokerVisuals>("ShopStageTest.Joker");
      joker->costCurrency1 = 7;
    }
    ember.label = "Ember Fang";
    leech.label = "Leech";
    // Starts with nothing unlocked; a test that skips Unlock gets a shop with upgrades only.
    content.state.unlockedJokers.Clear();
  }

  // The object stays inactive while its fields are filled, because activation runs OnActivated,
  // which reads the buttons, containers and slot template at once. Jokers must therefore be
  // unlocked before this call. Each call replaces `shop`, so an earlier one has to be cleared
  // first.
  ShopStage* OpenShop() {
    auto* object = engine::GameObject::Create("Shop");
    object->SetActive(false);
    shop = object->AddComponent<ShopStage>();
    shop->jokersContainer = &engine::GameObject::Create("Jokers", object)->GetTransform();
    shop->runesContainer = &engine::GameObject::Create("Runes", object)->GetTransform();
    auto* popup = engine::GameObject::CreateUi("Description", object);
    shop->descriptionUI = popup->AddComponent<ItemDescriptionUI>();
    shop->descriptionUI->canvasGroup = popup->AddComponent<engine::CanvasGroup>();
    for (auto* button : {&shop->buttonBuy, &shop->buttonSell, &shop->buttonContinue})
      *button = engine::GameObject::CreateUi("Button", object)->AddComponent<Brackenkit::UiElement>();
    shop->slotPrefab = slotTemplate;
    object->SetActive(true);
    harness.Step();
    return shop;
  }

  void Unlock(std::initializer_list<JokerAsset*> jokers) {
    for (JokerAsset* joker : jokers) content.state.unlockedJokers.Add(joker);
  }

  static PickUpItem* ItemOf(const engine::Ref<ShopItemSlot>& slot) {
    return dynamic_cast<PickUpItem*>(slot->Visuals());
  }
  // The slot must still hold a visual, since it is dereferenced unchecked; the result is null when
  // the owner is not a joker.
  static Joker* JokerOf(const engine::Ref<ShopItemSlot>& slot) {
    return dynamic_cast<Joker*>(slot->Visuals()->Owner());
  }
  // Looks at the button's own flag, which is what SetShown changes, and not at whether its parents
  // are active.
  bool Shown(const engine::Ref<Brackenkit::UiElement>& button) const {
    return button->GetGameObject().ActiveSelf();
  }
  bool DescriptionShown() const { return shop->descriptionUI->GetGameObject().ActiveSelf(); }
  int32_t Currency() const { return level->Currency1().Value(); }
  // Skips the button's click, so a purchase can be tried whatever state the button is in.
  void Buy() { shop->BuyClicked(shop->buttonBuy.Get()); }

  const engine::TemplateAsset* slotTemplate = nullptr;
  std::shared_ptr<std::vector<double>> selectSounds;
  std::shared_ptr<std::vector<double>> purchaseSounds;
  JokerAsset ember;
  JokerAsset leech;
  ShopStage* shop = nullptr;
};

TEST_F(ShopStageTest, OffersSitLeftAndRightAndTheUpgradesAreTurned) {
  Unlock({&ember, &leech});
  OpenShop();
  ASSERT_EQ(shop->JokerSlots().size(), 2u);
  ASSERT_EQ(shop->UpgradeSlots().size(), 2u);
  // The positions follow from 0.25 - 0.5 * index, and both rows use the same formula.
  const float x[] = {0.25f, -0.25f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ShopItemSlot* joker = shop->JokerSlots()[i].Get();
    ShopItemSlot* upgrade = shop->UpgradeSlots()[i].Get();
    EXPECT_EQ(joker->GetTransform().Parent(), shop->jokersContainer.Get());
    EXPECT_EQ(upgrade->GetTransform().Parent(), shop->runesContainer.Get());
    EXPECT_FLOAT_EQ(joker->GetTransform().LocalPosition().x, x[i]);
    EXPECT_FLOAT_EQ(upgrade->GetTransform().LocalPosition().x, x[i]);
    EXPECT_NEAR(upgrade->Visuals()->Transform().LocalEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(joker->costText->GetText(), "7");
    auto* hand = dynamic_cast<HandUpgradeRune*>(upgrade->Visuals()->Owner());
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(upgrade->costText->GetText(), "3");
  }
  EXPECT_FALSE(Shown(shop->buttonBuy));
  EXPECT_FALSE(Shown(shop->buttonSell));
  EXPECT_EQ(shop->GetLabel(), "Shop");
}

TEST_F(ShopStageTest, JokerSlotsFollowTheUnlockedJokersUpToTwo) {
  struct Case {
    std::vector<JokerAsset*> unlocked;
    size_t slots;
  };
  // The upgrades do not depend on the unlocked jokers, so their count stays at two in each case.
  const Case cases[] = {{{}, 0u}, {{&ember}, 1u}, {{&ember, &leech}, 2u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    content.state.unlockedJokers.Clear();
    for (JokerAsset* joker : c.unlocked) content.state.unlockedJokers.Add(joker);
    OpenShop();
    EXPECT_EQ(shop->JokerSlots().size(), c.slots);
    EXPECT_EQ(shop->UpgradeSlots().size(), 2u);
    // Clears the shop and lets frames pass, so that the next case starts without the slots and
    // visuals of this one.
    shop->Clear();
    harness.StepFrames(3);
  }
}

// Walks through the three outcomes of a click: a first selection, a move to an offer of the other
// kind, and a second click on the selected item, which clears it. Only the first two play the
// sound, so the count stops at two.
TEST_F(ShopStageTest, SelectingReselectingAndMovingTheSelection) {
  Unlock({&ember, &leech});
  OpenShop();
  PickUpItem* first = ItemOf(shop->JokerSlots()[0]);
  PickUpItem* second = ItemOf(shop->UpgradeSlots()[1]);

  events->PublishClick(first);
  EXPECT_EQ(shop->HighlightedItem(), first);
  EXPECT_TRUE(first->Highlight());
  EXPECT_TRUE(Shown(shop->buttonBuy));
  EXPECT_FALSE(Shown(shop->buttonSell));
  EXPECT_TRUE(DescriptionShown());
  EXPECT_EQ(selectSounds->size(), 1u);

  events->PublishClick(second);
  EXPECT_FALSE(first->Highlight());
  EXPECT_TRUE(second->Highlight());
  EXPECT_EQ(selectSounds->size(), 2u);

  harness.RunFor(0.4);
  events->PublishClick(second);
  EXPECT_EQ(shop->HighlightedItem(), nullptr);
  EXPECT_FALSE(second->Highlight());
  EXPECT_FALSE(Shown(shop->buttonBuy));
  EXPECT_EQ(selectSounds->size(), 2u) << "clearing the selection is silent";
  // Gives the description time to go away before it is checked, whereas highlight and button are
  // checked right after the click.
  harness.RunFor(0.4);
  EXPECT_FALSE(DescriptionShown());
}

// Uses two offers of the same asset to prove that a purchase removes the slot by its visual and
// not by its joker type. The balances bracket the price of 7: 6 is refused, 7 is enough and leaves
// 0.
TEST_F(ShopStageTest, APurchaseNeedsThePriceAndTakesItOnce) {
  Unlock({&ember, &leech});
  // Draw both joker offers from the same asset: a seed whose first two picks agree.
  uint32_t seed = 1;
  for (;; ++seed) {
    engine::Random::InitState(seed);
    int a = engine::Random::Range(0, 2);
    if (a == engine::Random::Range(0, 2)) break;
  }
  // The search has used up draws, so the generator is seeded again for the shop to get the two
  // equal picks. Joker offers are drawn before the upgrades, and the assertion on the two assets
  // below catches a change in that order.
  engine::Random::InitState(seed);
  OpenShop();
  ASSERT_EQ(shop->JokerSlots().size(), 2u);
  ASSERT_EQ(JokerOf(shop->JokerSlots()[0])->asset, JokerOf(shop->JokerSlots()[1])->asset);
  PickUpItem* bought = ItemOf(shop->JokerSlots()[0]);
  Joker* boughtJoker = JokerOf(shop->JokerSlots()[0]);
  ShopItemSlot* other = shop->JokerSlots()[1].Get();
  events->PublishClick(bought);

  level->Currency1().SetValue(6);
  Buy();
  EXPECT_EQ(Currency(), 6) << "too little is refused without a sound";
  EXPECT_TRUE(purchaseSounds->empty());
  EXPECT_EQ(shop->JokerSlots().size(), 2u);

  level->Currency1().SetValue(7);
  Buy();
  EXPECT_EQ(Currency(), 0);
  EXPECT_EQ(purchaseSounds->size(), 1u);
  ASSERT_EQ(level->player->Jokers().Count(), 1);
  EXPECT_EQ(level->player->Jokers()[0].get(), boughtJoker);
  ASSERT_EQ(shop->JokerSlots().size(), 1u) << "the bought joker's slot goes";
  EXPECT_EQ(shop->JokerSlots()[0].Get(), other) << "the duplicate offer stays";
  EXPECT_FALSE(bought->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Shown(shop->buttonBuy)) << "the selection stays up";
  EXPECT_TRUE(DescriptionShown());

  // 20 would pay for another joker, so the refusal comes from the visual no longer showing the
  // offer and not from the price.
  level->Currency1().SetValue(20);
  Buy();
  EXPECT_EQ(Currency(), 20) << "a second buy does nothing";
  EXPECT_EQ(level->player->Jokers().Count(), 1);

  // The bought visual goes back to the pool and is handed out again for another joker: the shop's
  // selection neither buys that one nor touches its highlight.
  harness.StepFrames(3);
  // Either asset would do, as both use the same template. The assertion that follows makes sure
  // the visual really is reused, without which the rest would prove nothing.
  auto another = std::make_shared<Joker>(&leech);
  ASSERT_EQ(another->GetVisuals(), static_cast<IVisuals*>(bought));
  bought->SetHighlight(true);
  Buy();
  EXPECT_EQ(Currency(), 20);
  EXPECT_EQ(level->player->Jokers().Count(), 1);
  // Moving the selection makes the reused visual the previous one in ShowSelection. Its owner is
  // now `another`, which does not match priorOwner_, so its highlight is left on.
  events->PublishClick(ItemOf(shop->UpgradeSlots()[0]));
  EXPECT_TRUE(bought->Highlight()) << "a visual shown for something else keeps its own highlight";
  another->ClearVisuals();
}

// Starts from 5 and pays 3, which leaves 2. The hand's level is compared with the one read
// beforehand, so the test does not depend on the starting level.
TEST_F(ShopStageTest, AnUpgradeRaisesTheHandAndKeepsItsPriceShown) {
  OpenShop();
  ShopItemSlot* slot = shop->UpgradeSlots()[0].Get();
  auto* rune = dynamic_cast<HandUpgradeRune*>(slot->Visuals()->Owner());
  ASSERT_NE(rune, nullptr);
  const ScoringHandAsset* hand = rune->asset;
  const int32_t before = level->player->GetScoringHandLevel(hand);
  PickUpItem* visual = ItemOf(shop->UpgradeSlots()[0]);
  events->PublishClick(visual);
  level->Currency1().SetValue(5);
  Buy();
  EXPECT_EQ(level->player->GetScoringHandLevel(hand), before + 1);
  EXPECT_EQ(Currency(), 2);
  EXPECT_FALSE(visual->GetGameObject().ActiveSelf()) << "the visual goes";
  EXPECT_TRUE(slot->ui->GetGameObject().ActiveSelf()) << "the price stays";
  EXPECT_EQ(slot->costText->GetText(), "3");
  EXPECT_EQ(shop->UpgradeSlots().size(), 2u);
  // The bought rune is still selected, but its visual no longer belongs to it, so the level must
  // not rise twice.
  Buy();
  EXPECT_EQ(level->player->GetScoringHandLevel(hand), before + 1);
}

// The eight active items are two joker and two upgrade slots with one visual each. After the
// purchase one visual changes hands to `reuse`, and Clear must release the shop's own items
// without touching that one.
TEST_F(ShopStageTest, ClearReturnsEverySlotAndVisualToThePool) {
  Unlock({&ember, &leech});
  OpenShop();
  EXPECT_EQ(pool->activeItems.size(), 8u) << "four slots and four visuals";
  // A bought upgrade's visual has gone back before the shop is cleared; a rune taken out meanwhile
  // reuses it and is left alone.
  PickUpItem* bought = ItemOf(shop->UpgradeSlots()[0]);
  events->PublishClick(bought);
  level->Currency1().SetValue(9);
  Buy();
  harness.StepFrames(3);
  // Any scoring hand works here, because all runes take their visual from the one template in the
  // settings.
  auto reuse = std::make_shared<HandUpgradeRune>(content.settings->scoringHands.flush);
  IVisuals* reused = reuse->GetVisuals();
  ASSERT_EQ(reused, static_cast<IVisuals*>(bought)) << "the pool hands the same visual out again";
  shop->Clear();
  EXPECT_TRUE(reused->GameObject().ActiveSelf());
  EXPECT_EQ(reused->Owner(), reuse.get());
  // Gives the last borrowed visual back; only then can the pool's active list be empty.
  reuse->ClearVisuals();
  harness.StepFrames(3);
  EXPECT_TRUE(pool->activeItems.empty());
}

TEST_F(ShopStageTest, ContinueMovesTheLevelOnOnce) {
  OpenShop();
  shop->buttonContinue->OnPointerClick({});
  EXPECT_FALSE(Shown(shop->buttonContinue));
  // The first click hid the button. It is shown again by hand so that a handler still subscribed
  // would hide it once more; staying visible proves that none ran.
  shop->buttonContinue->GetGameObject().SetActive(true);
  shop->buttonContinue->OnPointerClick({});
  EXPECT_TRUE(Shown(shop->buttonContinue)) << "the second click reached no subscription";
}

}  // namespace
}  // namespace Tessmor::Glimmerfold::Stages
