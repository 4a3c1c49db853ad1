/*
 * Runs the popup on a simulated clock and checks when it is active, how opaque it is and which
 * words it shows. The fixture builds a canvas group and three texts by hand, and the tests then
 * move time past or into the 0.3 s fade. The last test goes through a visual's owner instead of
 * plain strings.
 */
#include "game/play/items/item_description_ui.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/play/items/hand_upgrade_rune.h"
#include "game/play/items/joker_visuals.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "testing/rules_test_content.h"
#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {
namespace {

class ItemDescriptionUITest : public ::testing::Test {
 protected:
  ItemDescriptionUITest() {
    auto* root = engine::GameObject::CreateUi("Description");
    popup = root->AddComponent<ItemDescriptionUI>();
    popup->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    popup->itemTypeText = engine::GameObject::CreateUi("Type", root)->AddComponent<engine::Text>();
    popup->itemLabelText = engine::GameObject::CreateUi("Label", root)->AddComponent<engine::Text>();
    popup->itemDescriptionText = engine::GameObject::CreateUi("Text", root)->AddComponent<engine::Text>();
    // One step lets OnStarted run and hide the popup here; left until later, it would hide a popup
    // that a test had just shown.
    harness.Step();
  }

  bool Shown() const { return popup->GetGameObject().ActiveSelf(); }
  float Alpha() const { return popup->canvasGroup->Alpha(); }

  // Members are built before the constructor body runs, so the harness exists before the first
  // game object is created.
  engine::testing::Harness harness;
  RulesTestContent content;
  ItemDescriptionUI* popup = nullptr;
};

TEST_F(ItemDescriptionUITest, StartsHiddenAndFadesInAndOut) {
  EXPECT_FALSE(Shown());
  popup->Show("Joker", "Ember Fang", "Bites.");
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  // Just longer than the 0.3 s fade, so alpha has reached its end value.
  harness.RunFor(0.31);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  popup->Hide();
  harness.RunFor(0.15);
  // Halfway through the fade-out the object must still be active; it goes off only on completion,
  // which the next 0.2 s reach at 0.35 s in total.
  EXPECT_TRUE(Shown());
  harness.RunFor(0.2);
  EXPECT_FALSE(Shown());
}

TEST_F(ItemDescriptionUITest, AQuickHideAndShowLeavesItShown) {
  popup->Show("Joker", "Ember Fang", "Bites.");
  harness.RunFor(0.31);
  popup->Hide();
  // Leaves 0.2 s of the fade-out to run. The 0.5 s after the second Show outlast that rest, so a
  // surviving completion callback would have hidden the popup by then.
  harness.RunFor(0.1);
  popup->Show("Upgrade", "Flush", "Upgrade Flush by 1 Level");
  harness.RunFor(0.5);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(popup->itemLabelText->GetText(), "Flush");
}

TEST_F(ItemDescriptionUITest, TheOwnerOfAVisualChoosesTheWords) {
  auto* object = engine::GameObject::Create("Visual");
  auto* visuals = object->AddComponent<JokerVisuals>();
  JokerAsset joker;
  joker.label = "Leech";
  joker.description = "Heals.";
  visuals->SetOwner(std::make_shared<Joker>(&joker));
  popup->Show(*visuals);
  EXPECT_EQ(popup->itemTypeText->GetText(), "Joker");
  EXPECT_EQ(popup->itemLabelText->GetText(), "Leech");
  EXPECT_EQ(popup->itemDescriptionText->GetText(), "Heals.");

  const ScoringHandAsset* flush = content.settings->scoringHands.flush;
  // The same JokerVisuals now carries a hand upgrade, which shows that the owner's type picks the
  // words and the visual's type does not.
  visuals->SetOwner(std::make_shared<HandUpgradeRune>(flush));
  popup->Show(*visuals);
  EXPECT_EQ(popup->itemTypeText->GetText(), "Upgrade");
  EXPECT_EQ(popup->itemDescriptionText->GetText(), "Upgrade " + flush->Label() + " by 1 Level");

  popup->Show("Joker", "Kept", "Kept.");
  // A detached visual has a null owner, so both casts in Show fail and the earlier text stays.
  visuals->Detach();
  popup->Show(*visuals);
  EXPECT_EQ(popup->itemLabelText->GetText(), "Kept");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
