#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"
#include "game/onboarding/tutorial_fight.h"
#include "kit/ui/dialogue_content_options.h"

namespace Tessmor::Brackenkit {
class DialogueController;
class MaskOverlay;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

class Deck;
class DeckAsset;
class FightStageSettings;
class GameManager;
class GameSettings;
class GameState;
class LevelAsset;
class LevelController;
class PlayerController;
class RankAsset;
class ScoringHandAsset;
class SymbolAsset;

// The scripted tutorial fight, in the bootstrap scene. The game manager starts it when the save file
// does not record the tutorial as completed. It opens the level scene in scripted mode with the
// tutorial's own level, starts its own first fight with the player's deck rebuilt from the tutorial
// deck, talks the player through a pair and a straight with the dialogue box and the mask's holes,
// hands the level back to normal play before the last attack and marks the tutorial as completed.
class OnboardingController : public engine::Component {
 public:
  // Authored.
  // The tutorial's level: the tutorial fight takes its stage 0, and the level goes on from stage 1.
  LevelAsset* levelAsset = nullptr;
  // The tutorial fight's settings; the stage keeps a pointer to them while it runs.
  std::shared_ptr<FightStageSettings> firstFightSettings;
  DeckAsset* playerDeck = nullptr;
  SymbolAsset* attackSymbol = nullptr;
  SymbolAsset* shieldSymbol = nullptr;
  // How the tutorial reaches the fight that its level started (the fight stage, unless a test says).
  TutorialFightFinder fightFinder;

  OnboardingController();
  ~OnboardingController() override;

  // Starts the tutorial without waiting for it. Asked for while it runs, or once the game state records
  // it as completed, it does nothing.
  void StartOnboarding();
  // How often the tutorial was asked for.
  int StartRequests() const { return startRequests_; }
  // True from the start until the script ends, fails or its level goes away.
  bool IsRunning() const { return running_; }
  // The step name of the last step event.
  const std::string& OnboardingDim2() const { return onboardingDim2; }

  // What the script's waits poll, once a frame.
  bool PairSelected() const;
  bool StraightSelected() const;
  bool HandsViewOpen() const;
  bool HandsViewClosed() const { return !HandsViewOpen(); }

  // The tutorial's view of its fight and the fight's player controller, once set up.
  TutorialFight* Fight() const { return fightStage.get(); }
  Glimmerfold::PlayerController* FightPlayerController() const { return playerController.Get(); }

 private:
  using Line = std::shared_ptr<Brackenkit::DialogueContentOptions>;
  using Position = Brackenkit::DialogueContentOptions::Position;

  engine::Task<void> Run();
  engine::Task<void> LoadAndStartLevel();
  engine::Task<void> IntroText();
  engine::Task<void> PresentEnemy();
  engine::Task<void> RuneIntro();
  engine::Task<void> SelectPairAndAttack();
  engine::Task<void> PresentEnemyStatsUI();
  engine::Task<void> WaitForEnemyAttack();
  engine::Task<void> SelectStraight();
  engine::Task<void> ShowHandsInfo();
  engine::Task<void> PresentPlayerStatsUI();
  // Waits until `hand` is the recognised hand and the attack button is clicked with it. When the
  // selection loses the hand before the click, the hole goes back to the board, `askAgain` is shown
  // again and the wait starts over. For the `lastAttack`, the first recognition of the hand explains
  // the scoring-hand view and hands the level and the fight back to normal play before the attack.
  engine::Task<void> WaitForHandAndAttack(std::function<bool()> hand, Line askAgain, bool lastAttack);
  // Points at the scoring-hand view and its multiplier, one line each.
  engine::Task<void> ExplainScoringHand();

  void OnboardingStepStartEvent(const std::string& dim2, const std::string& dim3 = "");
  void OnboardingStepStartEventDim3(const std::string& dim3);

  Glimmerfold::Deck* Deck() const;
  Brackenkit::MaskOverlay* Mask() const;
  bool RecognisedHandIs(const ScoringHandAsset* hand) const;
  void SetControls(bool enabled);
  // Hands the level and the fight back to normal play.
  void ClearScriptedFlags();
  engine::Task<void> UnmaskBoard();
  engine::Task<void> UnmaskAttackButton();
  // Ends the tutorial where it stands: nothing of it runs on, the player is free, and the dialogue and
  // the mask are hidden.
  void Abandon();
  void LevelGone();

  static Line MakeLine(const std::string& text, Position position = Position::None, bool defaultContinue = true);

  GameManager* gameManager = nullptr;
  GameSettings* gameSettings = nullptr;
  engine::Ref<LevelController> levelController;
  engine::Ref<Brackenkit::DialogueController> dialogueController;
  GameState* gameState = nullptr;
  std::unique_ptr<TutorialFight> fightStage;
  engine::Ref<Glimmerfold::PlayerController> playerController;
  std::string onboardingDim2;

  int startRequests_ = 0;
  bool running_ = false;
  // Set by the attack button's click while the script waits for it.
  bool attackClicked_ = false;
};

}  // namespace Tessmor::Glimmerfold
