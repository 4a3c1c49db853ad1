/*
 * Plays the first level from the menu with simulated clicks and presses, to a win and to a loss,
 * and checks the views, the coins and the save file on the way. The level pointer of the fixture
 * is filled in by NextFight, so it can be used only after a fight has been reached. The winning
 * run is a shared routine that receives the way to capture a picture as a function, which lets the
 * headless test and the window test follow the same path.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/items/pick_up_item.h"
#include "game/play/items/shop_item_slot.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/shop_stage.h"
#include "game/play/views/scoring_hand_view.h"
#include "game/rules/joker.h"
#include "game/rules/player.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/menu_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using Stages::FightStage;
using Stages::ShopStage;

class FightLevelEndToEnd : public testing::MenuStartTest {
 protected:
  // Presses play in the menu and runs until the level's first fight has started.
  FightStage* PlayFromTheMenu() {
    driver.Press(*menu->playButton);
    return NextFight(0);
  }
  // Waits until the stage at this index is a fight that has started and is no longer behind the
  // loading screen. The level is fetched anew on every try, because the controller appears only
  // with the level scene, and it stays in the level field for the caller. A missed limit is
  // recorded as a failure and gives null, so callers assert on the result before using it.
  FightStage* NextFight(int32_t index) {
    FightStage* fight = nullptr;
    bool reached = harness.RunUntil(
        [&] {
          Brackenkit::ServiceLocator::GetService(level);
          fight = testing::PlayDriver::CurrentFight();
          return level && level->CurrentStageIndex() == index && fight && fight->StartEnded() &&
                 !manager->loadingScreenUI->ActiveSelf();
        },
        1500);
    EXPECT_TRUE(reached) << "fight at stage " << index;
    return reached ? fight : nullptr;
  }
  engine::Json ReadSave() { return engine::ParseJson(engine::Files::ReadAllText(GameManager::SaveFilePath())); }
  void ExpectNoErrors() {
    EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
  }

  void WinTheFirstLevel(const std::function<engine::Screenshot()>& capture, const std::string& prefix);

  testing::PlayDriver driver{harness};
  LevelController* level = nullptr;
};

void FightLevelEndToEnd::WinTheFirstLevel(const std::function<engine::Screenshot()>& capture,
                                          const std::string& prefix) {
  StartToTheMenu();
  // An ASSERT inside StartToTheMenu returns only from that function, so the failure is checked
  // here before manager and menu are dereferenced.
  if (HasFatalFailure()) return;
  LevelAsset* first = manager->settings->levels.at(0);
  LevelAsset* second = manager->settings->levels.at(1);
  EXPECT_EQ(menu->chapterText->GetText(), first->Label());
  FightStage* fight = PlayFromTheMenu();
  ASSERT_NE(fight, nullptr);
  ASSERT_EQ(level->Asset(), first);

  // The first play, pictured with its hand picked: the scoring panel names the hand and shows its chips.
  ASSERT_TRUE(harness.RunUntil([&] { return testing::PlayDriver::ReadyForPlay(*fight); }, 600));
  harness.RunFor(0.5);
  std::vector<RunePtr> picked = testing::PlayDriver::PickHand(*level->player);
  ASSERT_FALSE(picked.empty());
  for (const RunePtr& rune : picked) {
    ASSERT_TRUE(driver.ClickRune(rune));
    harness.StepFrames(2);
  }
  ASSERT_EQ(level->player->SelectedRunes().Count(), int32_t(picked.size())) << "every click reached its rune";
  harness.RunFor(0.3);
  ASSERT_NE(fight->ScoringHandView(), nullptr);
  EXPECT_TRUE(fight->ScoringHandView()->container->GetGameObject().ActiveInHierarchy());
  EXPECT_GT(fight->ScoringHandView()->SymbolScores().Count(), 0u);
  SaveScreen(prefix + "_hand.png", capture());
  driver.Press(*fight->playerController->attackButton);
  // Waits for the hand played by the button to finish, so that PlayFight takes over when no play
  // is running.
  harness.RunUntil([&] { return !fight->IsPlaying(); }, 1200);

  ASSERT_EQ(driver.PlayFight(*fight), FightStage::State::Won);
  // The balance must equal the fight's reward exactly, so nothing else may have paid out by this
  // point. The view's text is compared with a literal 7, so a change of the reward constant needs
  // a change there too.
  EXPECT_EQ(level->Currency1().Value(), FightStage::kWinCurrency1);
  FightWinView* win = fight->winView.Get();
  ASSERT_TRUE(harness.RunUntil([&] { return win->continueButton->GetGameObject().ActiveInHierarchy(); }, 600));
  EXPECT_EQ(win->currency1Text->GetText(), "7");
  SaveScreen(prefix + "_fight_win.png", capture());
  driver.Press(*win->continueButton);

  // The shop: a joker bought with the fight's coins.
  ShopStage* shop = nullptr;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        shop = dynamic_cast<ShopStage*>(level->CurrentStage.Value().Get());
        return shop != nullptr;
      },
      600));
  harness.RunFor(0.5);
  ASSERT_FALSE(shop->JokerSlots().empty());
  ShopItemSlot* slot = shop->JokerSlots()[0].Get();
  auto* visual = dynamic_cast<PickUpItem*>(slot->Visuals());
  ASSERT_NE(visual, nullptr);
  auto* joker = dynamic_cast<Joker*>(visual->Owner());
  ASSERT_NE(joker, nullptr);
  ASSERT_LE(joker->costCurrency1, level->Currency1().Value());
  // The item lives in the world, so its position goes through the main camera to become a click
  // point. The click has to highlight it first, since pressing the buy button names no item.
  driver.Pointer().Click(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(visual->GetTransform().Position())));
  ASSERT_EQ(shop->HighlightedItem(), visual);
  driver.Press(*shop->buttonBuy);
  ASSERT_EQ(level->player->Jokers().Count(), 1);
  driver.Press(*shop->buttonContinue);

  // Stages count from zero and the shop takes a number of its own: fight 0, shop 1, fight 2. The
  // room text counts fights only, so this stage is room 2 of 2.
  fight = NextFight(2);
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(level->stageNumberText->GetText(), "Room 2 of 2");
  EXPECT_EQ(level->player->Jokers().Count(), 1) << "the joker fights along";
  ASSERT_EQ(driver.PlayFight(*fight), FightStage::State::Won);

  // The level's rewards, one by one, then the menu with the next chapter.
  engine::Ref<LevelWinView> rewards = level->winView;
  ASSERT_TRUE(harness.RunUntil([&] { return rewards->GetGameObject().ActiveInHierarchy(); }, 600));
  EXPECT_FALSE(fight->winView->GetGameObject().ActiveSelf()) << "the last fight shows no fight-win view";
  harness.RunFor(0.5);
  SaveScreen(prefix + "_rewards.png", capture());
  // The number of presses the rewards need is not fixed here. Each of up to ten rounds runs half a
  // second, also when the button is hidden, so the loop lets about five seconds pass at most
  // before the longer wait below.
  for (int press = 0; press < 10 && !InMenu(); ++press) {
    LevelWinView* view = rewards.Get();  // gone with the level scene
    if (view && view->continueButton->GetGameObject().ActiveInHierarchy()) driver.Press(*view->continueButton);
    harness.RunFor(0.5);
  }
  ASSERT_TRUE(harness.RunUntil([&] { return InMenu(); }, 900));
  // The menu pointer from the start belongs to the scene that was left, so the new scene's
  // controller is looked up before its text is read.
  menu = engine::FindFirstObjectByType<MenuController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->chapterText->GetText(), second->Label());
  EXPECT_EQ(ReadSave()["numLevelsCompleted"][first->Name()], 1);
  ExpectNoErrors();
}

TEST_F(FightLevelEndToEnd, TheFirstLevelIsWonByPlayedHandsFromTheMenuBackToTheNextChapter) {
  WinTheFirstLevel([] { return engine::Screenshot::Capture(); }, "fight_level");
}

// The same in a real window (skipped without a display), with pictures of the window.
TEST_F(FightLevelEndToEnd, TheFirstLevelInAWindow) {
  engine::platform::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  std::string error;
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  WinTheFirstLevel([] { return engine::Screenshot::CaptureWindow(); }, "fight_level_window");
  engine::platform::RequestClose(harness.App());
  harness.StepFrames(2);
}

TEST_F(FightLevelEndToEnd, ALevelLostByWeakPlaysEndsInTheFailedViewAndTheMenu) {
  StartToTheMenu();
  FightStage* fight = PlayFromTheMenu();
  ASSERT_NE(fight, nullptr);
  // The weakest play there is, again and again: the lowest attack rune alone.
  for (int play = 0; play < 40 && fight->FightState() == FightStage::State::Running; ++play) {
    // If the fight never gets ready the loop ends, and the check for Lost below reports it. The
    // cap of 40 plays works the same way for a fight that drags on.
    if (!harness.RunUntil([&] { return testing::PlayDriver::ReadyForPlay(*fight); }, 1200)) break;
    harness.RunFor(0.5);
    ASSERT_TRUE(driver.ClickRune(testing::PlayDriver::WeakestAttackRune(*level->player)));
    harness.StepFrames(2);
    driver.Press(*fight->playerController->attackButton);
    harness.RunUntil([&] { return !fight->IsPlaying(); }, 1200);
  }
  ASSERT_EQ(fight->FightState(), FightStage::State::Lost);
  ASSERT_TRUE(harness.RunUntil([&] { return level->failedView->ActiveInHierarchy(); }, 300));
  harness.StepFrames(2);
  SaveScreen("fight_level_failed.png");
  driver.Press(*level->failContinueButton);
  ASSERT_TRUE(harness.RunUntil([&] { return InMenu(); }, 900));
  // A lost level leaves no entry at all, not an entry of zero; a won level stores 1 under the same
  // name.
  EXPECT_FALSE(ReadSave()["numLevelsCompleted"].contains(manager->settings->levels.at(0)->Name()));
  ExpectNoErrors();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
