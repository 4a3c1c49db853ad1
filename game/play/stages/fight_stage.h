#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "game/play/stages/stage_controller.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Tessmor::Brackenkit {
class SoundManager;
}

namespace Tessmor::Glimmerfold {
class EntityStatsUI;
class FightStageSettings;
class FightWinView;
class GameEntity;
class GameSettings;
class GameState;
class Player;
class PlayerController;
class ScoreInfo;
class ScoringHandView;
}  // namespace Tessmor::Glimmerfold

namespace Tessmor::Glimmerfold::Stages {

class EntityStats;

// The room of a fight: it builds the room (environment, enemy, player character), prepares the player
// (full health, hand size, the jokers' stats effects, an opening hand) and runs the turns. Each play the
// player controller asks for is scored and split by the symbols of its scored runes into damage to the
// enemy, armour and healing; the enemy answers a second later and the player draws back up. The enemy at
// 0 health wins the fight; the player at 0 health, or with hand and draw pile both empty after a turn,
// loses the level.
class FightStage : public StageController {
 public:
  // Where the fight stands. Once won or lost nothing of a pending play or enemy turn acts any more.
  enum class State { Running, Won, Lost };

  // The player's maximum health at the start of every fight, before the jokers' stats effects.
  static constexpr float kPlayerMaxHealth = 200.0f;
  // The run currency a won fight brings.
  static constexpr int32_t kWinCurrency1 = 7;
  static constexpr double kStartWait = 0.5;
  static constexpr double kTurnWait = 1.0;
  static constexpr double kDiscardStep = 0.05;
  // How far a stats panel slides in from, and for how long.
  static constexpr float kPanelSlide = 300.0f;
  static constexpr float kPanelSlideSeconds = 0.5f;

  FightStage();
  ~FightStage() override;

  // Authored.
  engine::Ref<PlayerController> playerController;
  engine::Ref<EntityStatsUI> playerStatsUI;
  engine::Ref<EntityStatsUI> enemyStatsUI;
  engine::Ref<engine::Transform> playerTargetPosition;
  engine::Ref<engine::Transform> enemyContainer;
  engine::Ref<engine::Text> deckInfoText;
  // The selected hand's panel, which follows the run's score by itself.
  engine::Ref<Glimmerfold::ScoringHandView> scoringHandView;
  engine::Ref<FightWinView> winView;
  // The room's environment; replaced by the level's at the start.
  engine::Ref<engine::GameObject> environment;

  engine::Observable<FightStage*> PlayerPerformedAction() const { return playerPerformedAction.AsObservable(); }
  // Nothing is published on it.
  engine::Observable<bool> TurnStart() const { return turnStart.AsObservable(); }
  const std::shared_ptr<EntityStats>& PlayerStats() const;
  const std::shared_ptr<EntityStats>& EnemyStats() const { return enemyStats; }
  EntityStatsUI* PlayerStatsUI() const { return playerStatsUI.Get(); }
  EntityStatsUI* EnemyStatsUI() const { return enemyStatsUI.Get(); }
  Glimmerfold::ScoringHandView* ScoringHandView() const { return scoringHandView.Get(); }
  GameEntity* EnemyCharacter() const { return enemy.Get(); }
  GameEntity* PlayerCharacter() const { return playerCharacter.Get(); }
  bool IsScripted() const { return isScripted; }
  void SetIsScripted(bool value) { isScripted = value; }
  State FightState() const { return state; }
  // True once the start sequence has ended.
  bool StartEnded() const { return startEnded; }
  // True while a play is being scored and shown.
  bool IsPlaying() const { return tryPlayHandTask.IsPending(); }
  // True while an enemy turn waits, strikes or draws.
  bool IsEnemyTurn() const { return enemyTurn.IsPending(); }

  engine::Task<> LoadEnvironment();
  engine::Task<> LoadEnemy();
  engine::Task<> LoadPlayer();
  engine::Task<> ApplyStageEffects();
  engine::Task<> EnemyAttack();
  engine::Task<> Win();
  void ShowLevelProgressUI(bool value);
  void ShowPlayerStatsUI(bool value);
  void ShowEnemyStatsUI(bool value);

  void Clear() override;
  std::string GetLabel() const override { return "Fight"; }

  // N(x): the whole number nearest to x, a half going to the even neighbour.
  static float RoundHalfEven(float value);
  // `base` + N(`base` × `multiplier`): an enemy's health from the required points, or a hit's damage.
  static float Scaled(float base, float multiplier);
  // What a play's score does, split over the symbol types of the runes the hand includes.
  struct Split {
    float attack = 0.0f;
    float shield = 0.0f;
    float heal = 0.0f;
  };
  static Split SplitScore(const ScoreInfo& info, float score);
  // A heal never lowers health and never lifts it above the maximum.
  static float Healed(float health, float heal, float maxHealth);

 protected:
  engine::Task<> StartStage() override;
  void OnActivated() override;

 private:
  Player* PlayerModel() const;
  void RequestPlay(PlayerController* source);
  engine::Task<> TryPlayHand(PlayerController* source);
  // The enemy's turn; it strikes only once the turn before it, `previous`, is over.
  engine::Task<> NextTurn(engine::Task<> previous);
  void WinFight();
  void Fail();
  bool Running() const { return state == State::Running; }
  void ShowStatsPanel(EntityStatsUI* panel, bool value, float slideFrom, engine::Tween& slide);
  void PlayPlayerSound(bool shield);
  // Gives the board's rune visuals and the joker row back to the level's pool.
  void ReleasePooledVisuals();

  engine::DisposableBag disposables;
  engine::Ref<GameEntity> playerCharacter;
  engine::Ref<GameEntity> enemy;
  engine::Task<> tryPlayHandTask;
  engine::Task<> enemyTurn;
  FightStageSettings* settings = nullptr;
  GameSettings* gameSettings = nullptr;
  GameState* gameState = nullptr;
  engine::Ref<Brackenkit::SoundManager> soundManager;
  engine::Subject<bool> turnStart;
  engine::Subject<FightStage*> playerPerformedAction;
  std::shared_ptr<EntityStats> enemyStats;
  bool isScripted = false;
  bool startEnded = false;
  State state = State::Running;
  engine::Tween playerPanelSlide;
  engine::Tween enemyPanelSlide;
};

}  // namespace Tessmor::Glimmerfold::Stages
