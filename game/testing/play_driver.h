#pragma once

// Plays the real game as a person does, through simulated pointer input only: it clicks rune visuals
// through the main camera and presses buttons at their screen rectangles, and it picks the hand to play
// from the drawn runes with the rules' own best-hand search. The end-to-end tests and the benchmarks
// share it.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "content/scenes/game_scenes.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_sim.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "game/play/hand/player_controller.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/rules/entity_stats.h"
#include "game/rules/i_visuals.h"
#include "game/rules/player.h"
#include "game/rules/player_scoring_hand.h"
#include "game/rules/score_info.h"
#include "game/rules/rank_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold::testing {

class PlayDriver {
 public:
  explicit PlayDriver(engine::testing::Harness& harness) : harness_(harness), pointer_(harness) {}

  engine::testing::PointerSim& Pointer() { return pointer_; }

  // Presses the button at the middle of its screen rectangle.
  void Press(Brackenkit::UiElement& button) { pointer_.Click(button.GetScreenRect().Center()); }

  // Clicks a rune's visual where the main camera shows it; false when the rune shows none.
  bool ClickRune(const RunePtr& rune) {
    IVisuals* visuals = rune ? rune->Visuals() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    if (!visuals || !camera) return false;
    pointer_.Click(glm::vec2(camera->WorldToScreenPoint(visuals->Transform().Position())));
    return true;
  }

  // The hand worth the most damage among the drawn runes: every choice of up to the hand limit of them
  // is judged by the rules' best-hand search, and only the attack share of its score counts; the whole
  // score breaks ties.
  static std::vector<RunePtr> PickHand(Player& player) {
    GameState* state = nullptr;
    GameSettings* settings = nullptr;
    Brackenkit::ServiceLocator::GetService(state);
    Brackenkit::ServiceLocator::GetService(settings);
    const std::vector<RunePtr> hand = player.Deck().ActiveRunes().ToVector();
    const int32_t limit = std::min<int32_t>(settings ? settings->scoringHandSize : 5, int32_t(hand.size()));
    PlayerScoringHand judge(&player, state);
    std::vector<RunePtr> best;
    float bestAttack = -1.0f, bestScore = -1.0f;
    const uint32_t subsets = 1u << hand.size();
    for (uint32_t mask = 1; mask < subsets; ++mask) {
      if (__builtin_popcount(mask) > limit) continue;
      std::vector<RunePtr> runes;
      for (size_t i = 0; i < hand.size(); ++i)
        if (mask & (1u << i)) runes.push_back(hand[i]);
      judge.SetRunes(runes);
      const ScoreInfo& info = *judge.ScoreInfo();
      if (!info.ScoringHand() || info.Runes().size() != runes.size()) continue;  // runes that add nothing
      const float score = info.GetScore();
      const float attack = Stages::FightStage::SplitScore(info, score).attack;
      if (attack > bestAttack || (attack == bestAttack && score > bestScore)) {
        best = runes;
        bestAttack = attack;
        bestScore = score;
      }
    }
    judge.Dispose();
    return best;
  }

  // The weakest play there is: the drawn attack rune of the lowest rank alone (the first drawn rune when
  // none attacks), or nullptr without drawn runes.
  static RunePtr WeakestAttackRune(Player& player) {
    const std::vector<RunePtr> hand = player.Deck().ActiveRunes().ToVector();
    RunePtr weakest;
    for (const RunePtr& rune : hand) {
      if (rune->Symbol()->Type() != SymbolAsset::SymbolType::Attack) continue;
      if (!weakest || rune->Rank().Value()->Points() < weakest->Rank().Value()->Points()) weakest = rune;
    }
    return weakest || hand.empty() ? weakest : hand.front();
  }

  // Waits until the fight takes a play (its controls shown, no play or draw running), then selects the
  // picked hand by clicking its runes and presses attack. False when no play could be made.
  bool PlayPickedHand(Stages::FightStage& fight, int maxFrames = 1200) {
    PlayerController* controller = fight.playerController.Get();
    if (!controller) return false;
    if (!harness_.RunUntil([&] { return ReadyForPlay(fight); }, maxFrames)) return false;
    // The last drawn runes settle on their cells.
    harness_.RunFor(kSettleSeconds);
    Player* player = controller->Player();
    std::vector<RunePtr> runes = PickHand(*player);
    if (runes.empty()) return false;
    for (const RunePtr& rune : runes) {
      if (!ClickRune(rune)) return false;
      harness_.StepFrames(2);
    }
    Brackenkit::UiElement* attack = controller->attackButton.Get();
    if (!attack || !attack->GetGameObject().ActiveInHierarchy()) return false;
    Press(*attack);
    harness_.StepFrames(1);
    return true;
  }

  // Plays picked hands until the fight is won or lost; its end state, Running when it got stuck.
  Stages::FightStage::State PlayFight(Stages::FightStage& fight, int maxPlays = 40) {
    for (int play = 0; play < maxPlays && fight.FightState() == Stages::FightStage::State::Running; ++play) {
      if (!PlayPickedHand(fight)) break;
      harness_.RunUntil([&] { return !fight.IsPlaying(); }, 1200);
    }
    return fight.FightState();
  }

  // True when the fight is running, its hand drawn and still, and no play or enemy turn is on.
  static bool ReadyForPlay(Stages::FightStage& fight) {
    PlayerController* controller = fight.playerController.Get();
    Player* player = controller ? controller->Player() : nullptr;
    if (!player || fight.FightState() != Stages::FightStage::State::Running) return false;
    if (fight.IsPlaying() || fight.IsEnemyTurn() || !fight.StartEnded()) return false;
    if (player->Deck().ActiveRunes().IsEmpty()) return false;
    const int32_t handSize = player->Stats() ? player->Stats()->HandSize().Value() : 0;
    const bool handFull = player->Deck().ActiveRunes().Count() >= handSize || player->Deck().DrawPile().Count() == 0;
    return handFull && player->SelectedRunes().Count() == 0;
  }

  // The menu is the active scene and no scene change or loading view is under way.
  static bool InMenu(engine::Application& app, GameManager& manager) {
    auto* active = app.Scenes().GetActiveScene();
    return active && active->Name() == kMenuSceneName && !manager.TransitionRunning() &&
           !manager.loadingScreenUI->ActiveSelf();
  }

  // The level's current stage as a fight, or nullptr.
  static Stages::FightStage* CurrentFight() {
    LevelController* level = nullptr;
    Brackenkit::ServiceLocator::GetService(level);
    return level ? dynamic_cast<Stages::FightStage*>(level->CurrentStage.Value().Get()) : nullptr;
  }

 private:
  static constexpr double kSettleSeconds = 0.5;

  engine::testing::Harness& harness_;
  engine::testing::PointerSim pointer_;
};

}  // namespace Tessmor::Glimmerfold::testing
