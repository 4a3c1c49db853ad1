#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/rect.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/hand/player_controller.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/rules/deck.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/rune.h"
#include "game/shell/game_manager.h"
#include "game/testing/dialogue_lines.h"
#include "game/testing/layout_probe.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/first_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using Brackenkit::ServiceLocator;
using engine::Rect;
using testing::LayoutProbe;

// The lines that talk about a stats panel, and whose panel (the player's or the enemy's) they mean.
const std::map<std::string, std::vector<bool>> kLinesOnPanels = {
    {"Here you see the enemy's health and later even other effects.", {false}},
    {"Uff! I hope, you are okay.", {true}},
    {"Lucky for you, this enemy is not the strongest one.", {true}},
};

// The tutorial played from a first start, every line looked at once it has settled: the dialogue box
// never lies over the mask's hole, and it leaves a stats panel uncovered while its line talks about it.
class TutorialLayout : public testing::FirstStartTest {
 protected:
  // Runs until a line other than `previous` is up and has settled (the box in its place, the hole
  // glided onto its target), or the tutorial is over; the new line, or nullptr.
  Brackenkit::DialogueController::Options NextLine(const Brackenkit::DialogueController::Options& previous) {
    harness.RunUntil(
        [&] {
          return !onboarding->IsRunning() || (dialogue->IsShowing() && dialogue->Current() &&
                                              dialogue->Current() != previous &&
                                              dialogue->CurrentContentTime() >= kSettleSeconds);
        },
        3000);
    return onboarding->IsRunning() ? dialogue->Current() : nullptr;
  }
  // What the line asks the player to do, done by pointer.
  void Answer(const std::string& line) {
    Stages::FightStage* fight = testing::PlayDriver::CurrentFight();
    PlayerController& controller = *fight->playerController;
    if (line.rfind("Now let's try and select a 'one pair'.", 0) == 0) {
      std::vector<RunePtr> hand = controller.Player()->Deck().ActiveRunes().ToVector();
      for (size_t i = 0; i < hand.size(); ++i)
        for (size_t j = i + 1; j < hand.size(); ++j)
          if (hand[i]->Rank().Value() == hand[j]->Rank().Value()) {
            driver.ClickRune(hand[i]);
            driver.ClickRune(hand[j]);
            return;
          }
    } else if (line == "Great, now let's attack") {
      driver.Press(*controller.attackButton);
    } else if (line == "I've prepared a handy list for you. Check it out!") {
      LevelController* level = nullptr;
      ServiceLocator::GetService(level);
      driver.Press(*level->ScoringHandsInfoViewButton());
      ASSERT_TRUE(harness.RunUntil([&] { return onboarding->HandsViewOpen() && !dialogue->IsShowing(); }, 300));
      harness.RunFor(0.5);
      driver.Press(*level->ScoringHandsInfoView()->closeButtons.front());
    } else if (line.rfind("Now select a straight.", 0) == 0) {
      for (const RunePtr& rune : controller.Player()->Deck().ActiveRunes().ToVector()) driver.ClickRune(rune);
    } else {
      driver.Press(*dialogue->bgElement);
    }
  }

  // The box of the settled line against the mask's hole and the stats panels its line talks about.
  void ExpectLineClear(const std::string& line) {
    const Rect box = LayoutProbe::Of(*dialogue->backgroundContainer);
    const glm::vec2 boxSize = dialogue->backgroundContainer->Size();
    for (const engine::Ref<engine::GameObject>& element : dialogue->CurrentContentElements()) {
      LayoutProbe::TextFit fit = LayoutProbe::Fit(*element->GetComponent<engine::Text>());
      EXPECT_TRUE(fit.laidOut.x <= boxSize.x && fit.laidOut.y <= boxSize.y)
          << "\"" << line << "\" does not fit its box of " << boxSize.x << " x " << boxSize.y << ": " << fit.ToString();
    }
    Brackenkit::MaskOverlay& mask = *dialogue->Mask();
    if (mask.IsUnmask()) {
      const Rect hole = LayoutProbe::Of(*mask.unmaskItem);
      EXPECT_FALSE(LayoutProbe::Overlap(box, hole))
          << "\"" << line << "\": the box " << LayoutProbe::Show(box) << " lies over the hole " << LayoutProbe::Show(hole);
      linesWithAHole.insert(line);
    }
    auto panels = kLinesOnPanels.find(line);
    if (panels == kLinesOnPanels.end()) return;
    Stages::FightStage* fight = testing::PlayDriver::CurrentFight();
    for (bool player : panels->second) {
      EntityStatsUI* panel = player ? fight->PlayerStatsUI() : fight->EnemyStatsUI();
      ASSERT_TRUE(panel->GetGameObject().ActiveInHierarchy()) << line;
      const Rect rect = LayoutProbe::Of(*panel->RectTransform());
      EXPECT_FALSE(LayoutProbe::Overlap(box, rect))
          << "\"" << line << "\": the box " << LayoutProbe::Show(box) << " covers the panel it talks about "
          << LayoutProbe::Show(rect);
    }
    panelLines.insert(line);
  }

  // The box slides for 0.3 s and takes its size 0.3 s after two frames; a hole over a UI rectangle
  // glides to it: 1.4 s after the line began to show, both are still.
  static constexpr float kSettleSeconds = 1.4f;

  testing::PlayDriver driver{harness};
  OnboardingController* onboarding = nullptr;
  std::set<std::string> linesWithAHole;
  std::set<std::string> panelLines;
};

TEST_F(TutorialLayout, TheBoxNeverLiesOverTheHoleNorOverAPanelItsLineTalksAbout) {
  Start();
  if (HasFatalFailure()) return;
  onboarding = manager->onboardingController.Get();
  ASSERT_TRUE(harness.RunUntil([&] { return onboarding->IsRunning(); }, 600));

  // The line before is held, so that a new line cannot take its place in memory.
  Brackenkit::DialogueController::Options previous;
  int lines = 0;
  while (Brackenkit::DialogueController::Options current = NextLine(previous)) {
    ASSERT_LT(++lines, 60) << "the tutorial does not end";
    const std::string line = testing::LineText(*dialogue);
    SCOPED_TRACE(line);
    ExpectLineClear(line);
    if (line == "Here you can see what scoring hand you are playing and what it does.")
      SaveScreen("tutorial_top_box_scoring_hole.png");
    previous = current;
    Answer(line);
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(manager->gameState.onboardingLevelCompleted);
  // Every hole the script cuts was looked at: the enemy, the board, the attack button, the enemy's panel,
  // the hands button, the scoring-hand panel and its multiplier.
  EXPECT_GE(linesWithAHole.size(), 9u) << ::testing::PrintToString(linesWithAHole);
  EXPECT_EQ(panelLines.size(), kLinesOnPanels.size()) << ::testing::PrintToString(panelLines);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
