/*
 * Drives the hands table through its public calls and reads the row texts, alphas and active state
 * back after simulated time. The fixture builds the table inactive with two rows bound to hands
 * and one without, so Show has to activate and fill it. Rows take their values when Show runs, so
 * tests set multipliers and levels beforehand. Fades advance only through the harness, in steps
 * chosen around the 0.3 second fade. The closing test needs no level and checks a ToggleButton by
 * recording what its observable publishes.
 */
#include "game/play/views/scoring_hands_info_view.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "game/play/views/hand_info_view_row_ui.h"
#include "game/play/views/toggle_button.h"
#include "game/rules/player.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/shell/game_settings.h"
#include "game/testing/level_fixture.h"

namespace Tessmor::Glimmerfold {
namespace {

class HandsTable : public testing::LevelFixture {
 protected:
  void Build() {
    engine::BuildScope build;
    auto* object = engine::GameObject::CreateUi("HandsTable");
    object->SetActive(false);
    view = object->AddComponent<ScoringHandsInfoView>();
    view->bgOverlay = engine::GameObject::CreateUi("Dim", object)->AddComponent<engine::CanvasGroup>();
    view->mainGroup = engine::GameObject::CreateUi("Main", object)->AddComponent<engine::CanvasGroup>();
    view->closeButtons = {engine::GameObject::CreateUi("Close", object)->AddComponent<Brackenkit::UiElement>()};
    // The last row has no hand, which lets tests check that filling the table leaves such a row
    // blank. The cast is needed because a braced list in a range loop must hold elements of one
    // type.
    for (ScoringHandAsset* hand : {settings->scoringHands.onePair, settings->scoringHands.flush,
                                   static_cast<ScoringHandAsset*>(nullptr)}) {
      auto* rowObject = engine::GameObject::CreateUi("Row", object);
      auto* row = rowObject->AddComponent<HandInfoViewRowUI>();
      row->handAsset = hand;
      row->labelText = MakeLabel(rowObject, "Label");
      row->levelText = MakeLabel(rowObject, "Level");
      row->multText = MakeLabel(rowObject, "Mult");
      view->handInfos.push_back(row);
    }
  }
  HandInfoViewRowUI* Row(size_t i) { return view->handInfos[i].Get(); }

  ScoringHandsInfoView* view = nullptr;
};

TEST_F(HandsTable, RowsShowTheLevelFromOneAndTheRoundedMultiplier) {
  Build();
  HandInfoViewRowUI* row = Row(0);
  ScoringHandAsset* hand = settings->scoringHands.onePair;
  // Set takes a level counted from 0 and shows it counted from 1, so 0 reads as 1. A whole
  // multiplier prints without decimals: 2.0 gives x2, while 3.4 below keeps its digit.
  row->Set(hand, 0, 2.0f);
  EXPECT_EQ(row->labelText->GetText(), hand->Label());
  EXPECT_EQ(row->levelText->GetText(), "LVL\r\n1");
  EXPECT_EQ(row->multText->GetText(), "x2");
  row->Set(hand, 1, 3.4f);
  EXPECT_EQ(row->levelText->GetText(), "LVL\r\n2");
  EXPECT_EQ(row->multText->GetText(), "x3.4");
}

TEST_F(HandsTable, InALevelTheRowsFollowThePlayersHandLevels) {
  MakeManager();
  MakeLevelController();
  Build();
  settings->scoringHands.onePair->SetMultiplier(2.0f);
  // One level up from a base of 2 must read as level 2 and x3.4; the flush row was not levelled
  // and stays at level 1.
  level->player->LevelUpScoringHand(settings->scoringHands.onePair);
  Await(view->Show());
  EXPECT_TRUE(view->GetGameObject().ActiveSelf());
  EXPECT_EQ(Row(0)->levelText->GetText(), "LVL\r\n2");
  EXPECT_EQ(Row(0)->multText->GetText(), "x3.4");
  EXPECT_EQ(Row(1)->levelText->GetText(), "LVL\r\n1");
  EXPECT_EQ(Row(2)->levelText->GetText(), "");
}

TEST_F(HandsTable, OutsideALevelEveryRowShowsLevelOneAndTheBaseMultiplier) {
  Build();
  settings->scoringHands.flush->SetMultiplier(4.5f);
  Await(view->Show());
  EXPECT_EQ(Row(1)->levelText->GetText(), "LVL\r\n1");
  EXPECT_EQ(Row(1)->multText->GetText(), "x4.5");
  EXPECT_EQ(Row(2)->multText->GetText(), "");
}

TEST_F(HandsTable, ItFadesInAndACloseFadesItOutAndCloses) {
  Build();
  Await(view->Show());
  // Show's task is complete before the fade has advanced, so the table is active but still fully
  // transparent here.
  EXPECT_EQ(view->mainGroup->Alpha(), 0.0f);
  harness.RunFor(0.35);
  EXPECT_FLOAT_EQ(view->mainGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(view->bgOverlay->Alpha(), 1.0f);
  ClickOn(view->closeButtons[0].Get());
  // Long enough for the 0.3 second fade and the deactivation that follows it.
  harness.RunFor(0.4);
  EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST_F(HandsTable, OpeningItWhileItFadesOutKeepsItOpen) {
  Build();
  Await(view->Show());
  harness.RunFor(0.35);
  view->Hide().Forget();
  // Half of the 0.3 second fade, so the hide is still pending when Show is called again.
  harness.RunFor(0.15);
  Await(view->Show());
  // Outlasts both the rest of the old hide and the new fade in, so a hide that still closed the
  // table would be noticed.
  harness.RunFor(0.5);
  EXPECT_TRUE(view->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(view->mainGroup->Alpha(), 1.0f);
}

TEST(ToggleButtonTest, TogglingFlipsTheStateAndThePiecesShown) {
  engine::testing::Harness harness;
  engine::BuildScope build;
  auto* object = engine::GameObject::CreateUi("Toggle");
  auto* toggle = object->AddComponent<ToggleButton>();
  auto* on = engine::GameObject::CreateUi("On", object);
  auto* off = engine::GameObject::CreateUi("Off", object);
  toggle->itemsOn = {on->GetRectTransform()};
  toggle->itemsOff = {off->GetRectTransform()};
  std::vector<bool> seen;
  // Subscribing delivers the current state at once, which is the first false in the expected list.
  auto subscription = toggle->ToggleOn().Subscribe([&](const bool& value) { seen.push_back(value); });
  toggle->Toggle();
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
  // The button is already on, so this call publishes nothing and the list gains no second true.
  toggle->SetToggleOn(true);
  toggle->Toggle();
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
