#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/disposable.h"
#include "game/play/hand/player_controller.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/rules/deck.h"
#include "game/rules/entity_stats.h"
#include "game/rules/player.h"
#include "game/rules/player_scoring_hand.h"
#include "game/rules/score_info.h"
#include "game/shell/game_state.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/menu_start.h"

namespace Tessmor::Glimmerfold {
namespace {

using Stages::FightStage;

bool Holds(const std::vector<RunePtr>& runes, const RunePtr& rune) {
  return std::find(runes.begin(), runes.end(), rune) != runes.end();
}

// A play through the real fight, by pointer only: from the attack click until the played runes are
// discarded, clicks on runes change nothing, so the runes scored are exactly the runes discarded.
class PlaySelectionEndToEnd : public testing::MenuStartTest {
 protected:
  // Presses play in the menu and runs until the first fight takes a play.
  FightStage* FirstFightReadyForPlay() {
    driver.Press(*menu->playButton);
    FightStage* fight = nullptr;
    bool ready = harness.RunUntil(
        [&] {
          fight = testing::PlayDriver::CurrentFight();
          return fight && !manager->loadingScreenUI->ActiveSelf() &&
                 testing::PlayDriver::ReadyForPlay(*fight);
        },
        1500);
    EXPECT_TRUE(ready);
    if (!ready) return nullptr;
    Brackenkit::ServiceLocator::GetService(level);
    // The last drawn runes settle on their cells.
    harness.RunFor(0.5);
    return fight;
  }
  // The hand the driver picks, or the weakest attack rune alone when that hand would kill the enemy.
  std::vector<RunePtr> PlayThatLeavesTheEnemyStanding(FightStage& fight) {
    Player& player = *level->player;
    std::vector<RunePtr> runes = testing::PlayDriver::PickHand(player);
    GameState* state = nullptr;
    Brackenkit::ServiceLocator::GetService(state);
    PlayerScoringHand judge(&player, state);
    judge.Weigh(runes);
    const float attack = FightStage::SplitScore(*judge.ScoreInfo(), judge.ScoreInfo()->Total()).attack;
    judge.Dispose();
    if (attack < fight.EnemyStats()->Health().Value()) return runes;
    return {testing::PlayDriver::WeakestAttackRune(player)};
  }
  std::vector<RunePtr> Selection() const { return level->player->SelectedRunes().Items().ToVector(); }
  std::vector<RunePtr> Hand() const { return level->player->Deck().ActiveRunes().ToVector(); }
  std::vector<RunePtr> Discarded() const { return level->player->Deck().DiscardPile().Items().ToVector(); }

  testing::PlayDriver driver{harness};
  LevelController* level = nullptr;
};

TEST_F(PlaySelectionEndToEnd, RuneClicksDuringAPlayChangeNothingAndTheScoredRunesAreTheDiscardedOnes) {
  StartToTheMenu();
  if (HasFatalFailure()) return;
  FightStage* fight = FirstFightReadyForPlay();
  ASSERT_NE(fight, nullptr);
  PlayerController* controller = fight->playerController.Get();
  ASSERT_NE(controller, nullptr);

  // The picked hand, unless it would end the fight at once (then the weakest attack rune alone), and a
  // drawn rune outside it.
  const std::vector<RunePtr> picked = PlayThatLeavesTheEnemyStanding(*fight);
  ASSERT_FALSE(picked.empty());
  RunePtr other;
  for (const RunePtr& rune : Hand())
    if (!Holds(picked, rune)) other = rune;
  ASSERT_NE(other, nullptr) << "the picked hand takes every drawn rune";
  for (const RunePtr& rune : picked) {
    ASSERT_TRUE(driver.ClickRune(rune));
    harness.StepFrames(2);
  }
  ASSERT_TRUE(Selection() == picked) << "every click reached its rune";

  std::vector<RunePtr> scored;
  engine::Disposable scoring =
      controller->ScoreRune().Subscribe([&](const RunePtr& rune) { scored.push_back(rune); });
  driver.Press(*controller->attackButton);
  ASSERT_TRUE(fight->IsPlaying());

  // Click the runes all through the play: the outside rune, and the last rune still selected, in turn.
  // While scored, while the player's character attacks, while the runes are discarded.
  int evaluating = 0, attacking = 0, discarding = 0;
  for (int click = 0; fight->IsPlaying() && click < 400; ++click) {
    std::vector<RunePtr> selection = Selection();
    if (controller->IsEvaluating())
      ++evaluating;
    else if (selection.size() == picked.size())
      ++attacking;
    else
      ++discarding;
    const RunePtr target = click % 2 == 0 || selection.empty() ? other : selection.back();
    driver.ClickRune(target);

    // Only the discards take runes out of the selection, in the order they were picked.
    const std::vector<RunePtr> discarded = Discarded();
    std::vector<RunePtr> expected;
    for (const RunePtr& rune : picked)
      if (!Holds(discarded, rune)) expected.push_back(rune);
    if (fight->IsPlaying()) {
      ASSERT_TRUE(Selection() == expected) << "click " << click << ": " << Selection().size() << " selected, "
                                           << expected.size() << " expected";
    } else {
      EXPECT_TRUE(Selection().empty());
    }
    ASSERT_FALSE(Holds(Selection(), other)) << "click " << click;
  }
  ASSERT_FALSE(fight->IsPlaying());
  EXPECT_GT(evaluating, 0);
  EXPECT_GT(attacking, 0) << "the picked hand attacks";
  EXPECT_GT(discarding, 0);

  // The selection that was scored is the one discarded, and the rune clicked meanwhile was neither.
  EXPECT_FALSE(scored.empty());
  for (const RunePtr& rune : scored) EXPECT_TRUE(Holds(picked, rune));
  for (const RunePtr& rune : picked) {
    EXPECT_TRUE(Holds(Discarded(), rune));
    EXPECT_FALSE(Holds(Hand(), rune));
  }
  EXPECT_FALSE(Holds(scored, other));
  EXPECT_FALSE(Holds(Discarded(), other));
  EXPECT_TRUE(Holds(Hand(), other));
  EXPECT_TRUE(Selection().empty());

  // Once the play is over, a click selects again.
  ASSERT_TRUE(harness.RunUntil([&] { return testing::PlayDriver::ReadyForPlay(*fight); }, 1200));
  harness.RunFor(0.5);
  ASSERT_TRUE(driver.ClickRune(other));
  harness.StepFrames(2);
  EXPECT_TRUE(Selection() == std::vector<RunePtr>{other});
  scoring.Dispose();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
