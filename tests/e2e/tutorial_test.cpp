/*
 * Plays the game's first level twice by pointer, once against the renderer's own picture and once
 * in a real window, and checks that the guided lines, the fight, the shop and the win screen lead
 * to the menu. Both tests hand one shared walk a capture function and a file prefix. The walk goes
 * step by step: it waits for a line of the dialogue, checks or pictures the state, then clicks
 * what that line asks for. The order of the steps is therefore the order of the script, and a line
 * that does not come stops the walk from matching the game.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/shop_stage.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/rules/deck.h"
#include "game/rules/player.h"
#include "game/shell/game_manager.h"
#include "game/testing/play_driver.h"
#include "game/testing/dialogue_lines.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/text_dialogue_content.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/first_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using Brackenkit::ServiceLocator;

// The first start of the game without a save file: the tutorial, played by pointer through the real
// scenes and the real fight, to the menu.
class TutorialEndToEnd : public testing::FirstStartTest {
 protected:
  LevelController* Level() const {
    LevelController* level = nullptr;
    ServiceLocator::GetService(level);
    return level;
  }
  std::string Text() const { return testing::LineText(*dialogue); }
  // Runs until `line` can be clicked away and its box has settled.
  void WaitForLine(const std::string& line) { testing::WaitForLine(harness, *dialogue, line, 0.8f); }
  // Waits for the line before it presses, so a list of lines can be clicked in a loop and each
  // press goes to the line it names. A line that was already waited for passes through the same
  // wait again.
  void ClickLine(const std::string& line) {
    WaitForLine(line);
    driver.Press(*dialogue->bgElement);
  }
  // Runs until the mask's hole has settled on its target.
  void Settle() { harness.RunFor(0.6); }
  bool OnlyHandSelected(Stages::FightStage& fight, const ScoringHandAsset* hand) {
    const auto& info = fight.playerController->Player()->PlayerScoringHand().ScoreInfo();
    return info && info->ScoringHand() == hand;
  }

  // Returns void because the ASSERT macros in its body need that. A fatal failure ends this walk
  // only, and the test that called it carries on after the call.
  void PlayTheTutorial(const std::function<engine::Screenshot()>& capture, const std::string& prefix);

  // The harness comes from the base class, so it is built before this initializer uses it.
  testing::PlayDriver driver{harness};
};

// The pictures come through `capture`, called at the moment of each step, so the same walk can
// take them from the renderer or from the window. `prefix` keeps the two tests from writing over
// each other's files.
void TutorialEndToEnd::PlayTheTutorial(const std::function<engine::Screenshot()>& capture, const std::string& prefix) {
  Start();
  WaitForLine("Welcome to the dungeon, friend!");
  // Level and fight are looked up after the first line is up, when the scene that holds them is
  // running.
  LevelController* level = Level();
  Stages::FightStage* fight = testing::PlayDriver::CurrentFight();
  ASSERT_NE(fight, nullptr);
  OnboardingController* onboarding = manager->onboardingController.Get();
  // The box goes on by clicks on itself only: a click on the dim round it changes nothing.
  driver.Pointer().Click({540.0f, 1800.0f});
  // Gives a wrongly accepted click time to move the dialogue on before the text is compared.
  harness.RunFor(0.5);
  EXPECT_EQ(Text(), "Welcome to the dungeon, friend!");
  for (const char* line : {"Welcome to the dungeon, friend!", "I'm...", "I'm something like a janitor here, hehe.",
                           "But it's quiet today, so let me help you out."})
    ClickLine(line);
  // Waits without clicking, so the line and its hole are still up for the picture. The loop below
  // then clicks this same line first.
  WaitForLine("You need to defeat that enemy over there!");
  Settle();
  SaveScreen(prefix + "_enemy_hole.png", capture());
  for (const char* line : {"You need to defeat that enemy over there!", "To do that, you can play runes.",
                           "It's actually as easy as playing poker.", "You can perform actions with these runes.",
                           "Select a combination of them to create a scoring hand!"})
    ClickLine(line);

  const char* pair = "Now let's try and select a 'one pair'.\r\nThat's two runes with the same rank.";
  WaitForLine(pair);
  Settle();
  ASSERT_TRUE(fight->playerController->EnableControls());
  SaveScreen(prefix + "_board_hole.png", capture());
  Deck& deck = level->player->Deck();
  std::vector<RunePtr> hand = deck.ActiveRunes().ToVector();
  ASSERT_EQ(hand.size(), 5u);
  // The dim takes the pointer outside the hole: the settings button under it does not open its view.
  driver.Press(*level->settingsButton);
  harness.RunFor(0.3);
  EXPECT_FALSE(level->settingsView->GetGameObject().ActiveSelf());
  // Inside the hole the runes take the pointer.
  ASSERT_TRUE(driver.ClickRune(hand[0]));
  // The walk counts on the first two runes of the hand being the pair: with these two selected the
  // next line must come.
  ASSERT_TRUE(driver.ClickRune(hand[1]));
  WaitForLine("Great, now let's attack");
  Settle();
  EXPECT_EQ(fight->playerController->Player()->SelectedRunes().Count(), 2);
  // Read before the attack, as the checks after it compare against this value.
  const float enemyHealth = fight->EnemyStats()->Health().Value();
  driver.Press(*fight->playerController->attackButton);

  WaitForLine("Bam! What a strike!");
  // The first strike must hurt the enemy but leave it standing, since the script goes on to a
  // second play.
  EXPECT_LT(fight->EnemyStats()->Health().Value(), enemyHealth);
  EXPECT_GT(fight->EnemyStats()->Health().Value(), 0.0f);
  ClickLine("Bam! What a strike!");
  ClickLine("Here you see the enemy's health and later even other effects.");
  WaitForLine("Uff! I hope, you are okay.");
  EXPECT_LT(fight->PlayerStats()->Health().Value(), Stages::FightStage::kPlayerMaxHealth);
  ClickLine("Uff! I hope, you are okay.");
  ClickLine("Lucky for you, this enemy is not the strongest one.");
  ClickLine("Let's show this guy how it's done!");
  ClickLine("And don't worry if you don't know all scoring hand combinations, yet.");
  WaitForLine("I've prepared a handy list for you. Check it out!");
  Settle();
  SaveScreen(prefix + "_hands_button_hole.png", capture());
  driver.Press(*level->ScoringHandsInfoViewButton());
  // The line about the list is never clicked away; pressing the button it points at moves the
  // script on. The wait needs both the view open and the box gone, so the picture shows the view
  // alone.
  ASSERT_TRUE(harness.RunUntil([&] { return onboarding->HandsViewOpen() && !dialogue->IsShowing(); }, 300));
  harness.RunFor(0.6);
  SaveScreen(prefix + "_hands_view.png", capture());
  ScoringHandsInfoView* view = level->ScoringHandsInfoView();
  ASSERT_FALSE(view->closeButtons.empty());
  driver.Press(*view->closeButtons.front());
  ASSERT_TRUE(harness.RunUntil([&] { return onboarding->HandsViewClosed(); }, 300));
  ClickLine("Oh! See there, you can make a straight!");

  WaitForLine("Now select a straight.\r\nA straight are 5 runes in sequence, here from 6 to 10.");
  Settle();
  // The runes are read again because `hand` dates from before the first attack. All of them are
  // clicked, so the hand must be exactly the five runes of the straight.
  for (const RunePtr& rune : deck.ActiveRunes().ToVector()) ASSERT_TRUE(driver.ClickRune(rune));
  WaitForLine("Here you can see what scoring hand you are playing and what it does.");
  Settle();
  SaveScreen(prefix + "_scoring_hand_hole.png", capture());
  ClickLine("Here you can see what scoring hand you are playing and what it does.");
  ClickLine("This is the mult, all effects are multiplied by this value.");
  WaitForLine("Great, now let's attack");
  Settle();
  EXPECT_FALSE(fight->IsScripted());
  driver.Press(*fight->playerController->attackButton);

  ASSERT_TRUE(harness.RunUntil([&] { return fight->FightState() == Stages::FightStage::State::Won; }, 900));
  // The win comes first and the tutorial's end may follow later, so the completed flag is checked
  // only after both.
  ASSERT_TRUE(harness.RunUntil([&] { return !onboarding->IsRunning(); }, 300));
  EXPECT_TRUE(manager->gameState.onboardingLevelCompleted);
  ASSERT_TRUE(harness.RunUntil([&] { return fight->winView->continueButton->GetGameObject().ActiveInHierarchy(); }, 900));
  harness.RunFor(0.5);
  driver.Press(*fight->winView->continueButton);

  Stages::ShopStage* shop = nullptr;
  // The cast gives null while another stage is current, so the wait ends with `shop` ready to use.
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        shop = dynamic_cast<Stages::ShopStage*>(level->CurrentStage.Value().Get());
        return shop != nullptr;
      },
      600));
  EXPECT_EQ(level->CurrentStageIndex(), 1);
  harness.RunFor(1.0);
  driver.Press(*shop->buttonContinue);
  ASSERT_TRUE(harness.RunUntil([&] { return level->winView->GetGameObject().ActiveInHierarchy(); }, 600));
  harness.RunFor(1.0);
  driver.Press(*level->winView->continueButton);
  // A loaded menu scene is not enough, as the change to it may still be running.
  ASSERT_TRUE(harness.RunUntil(
      [&] { return harness.App().Scenes().IsLoaded(kMenuSceneName) && !manager->TransitionRunning(); }, 900));
  // Read back from the file rather than from the game state, which shows that the completion was
  // really saved.
  engine::Json save = engine::ParseJson(engine::Files::ReadAllText(GameManager::SaveFilePath()));
  EXPECT_TRUE(save["onboardingLevelCompleted"].get<bool>());
  EXPECT_FALSE(dialogue->IsShowing());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
}

TEST_F(TutorialEndToEnd, AFirstStartPlaysTheTutorialByPointerAndReachesTheMenu) {
  PlayTheTutorial([] { return engine::Screenshot::Capture(); }, "tutorial");
}

// The same in a real window (skipped without a display), with pictures of the window.
TEST_F(TutorialEndToEnd, TheTutorialInAWindow) {
  engine::platform::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  std::string error;
  // Opened before the walk starts the game, so the whole run takes place in the window. If opening
  // fails, the skip leaves the test here and gives the error as its reason.
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  PlayTheTutorial([] { return engine::Screenshot::CaptureWindow(); }, "tutorial_window");
  // Reached even when the walk stopped at a fatal failure, so the window is asked to close either
  // way.
  engine::platform::RequestClose(harness.App());
  harness.StepFrames(2);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
