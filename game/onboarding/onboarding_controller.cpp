/*
 * Runs the scripted first level as one chain of coroutines. StartOnboarding checks that the
 * tutorial may run and launches Run, which awaits LoadAndStartLevel; that loads the level, takes
 * hold of its fight stage and awaits the script steps in order. Each step shows dialogue, opens
 * the mask over what matters and, where the player must act, polls a condition until it holds.
 * Failures are thrown as exceptions up to Run, which hands the level back to normal play through
 * Abandon. If the level object is destroyed midway, LevelGone stops the coroutines and does that
 * cleanup instead.
 */
#include "game/onboarding/onboarding_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/device/publisher.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/routines.h"
#include "engine/tween/transform_tweens.h"
#include "game/onboarding/fight_stage_tutorial_fight.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/hand/player_controller.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/stage_controller.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/rules/deck.h"
#include "game/rules/player.h"
#include "game/rules/player_scoring_hand.h"
#include "game/rules/score_info.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/text_dialogue_content.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

using Brackenkit::ServiceLocator;

namespace {

// Pauses in seconds: before the intro, after runes are drawn (in both RuneIntro and
// SelectStraight) and after the enemy's attack.
constexpr double kBeforeScriptSeconds = 0.3;
constexpr double kAfterDrawSeconds = 0.5;
constexpr double kAfterEnemyAttackSeconds = 1.0;

constexpr const char* kAttackLine = "Great, now let's attack";
// The pair and straight lines are constants because each is shown twice: as the first request and
// again when the selection is lost.
constexpr const char* kPairLine = "Now let's try and select a 'one pair'.\r\nThat's two runes with the same rank.";
constexpr const char* kStraightLine =
    "Now select a straight.\r\nA straight are 5 runes in sequence, here from 6 to 10.";

// Tells the tutorial when the level it runs in goes away (the scene unloads or the level object is
// destroyed), so that it stops before it reads anything of the gone level.
class LevelGoneWatch : public engine::Component {
 public:
  std::function<void()> onGone;

 protected:
  void OnDestroyed() override {
    // The callback is moved out before it is called, so it runs at most once and onGone is already
    // empty while it runs.
    if (auto gone = std::exchange(onGone, nullptr)) gone();
  }
};

}  // namespace

// FindFightStage is the default finder. LoadAndStartLevel goes through fightFinder and treats an
// empty one like a stage that is not a fight.
OnboardingController::OnboardingController() : fightFinder(FindFightStage) {}
OnboardingController::~OnboardingController() = default;

// Builds one dialogue line. The lines shown just before the script waits for the player's own
// action pass false for defaultContinue.
OnboardingController::Line OnboardingController::MakeLine(const std::string& text, Position position,
                                                          bool defaultContinue) {
  auto line = std::make_shared<Brackenkit::DialogueContentOptions>();
  auto content = std::make_shared<Brackenkit::TextDialogueContent>();
  content->text = text;
  line->content = std::move(content);
  line->position = position;
  line->defaultContinue = defaultContinue;
  return line;
}

// ---- Start ----

void OnboardingController::StartOnboarding() {
  ++startRequests_;
  // Only one run at a time: the fields below, such as fightStage and attackClicked_, belong to a
  // single run.
  if (running_) {
    engine::Log::Warning("The tutorial is already running");
    return;
  }
  ServiceLocator::GetService(gameManager);
  ServiceLocator::GetService(gameSettings);
  Brackenkit::DialogueController* dialogue = nullptr;
  ServiceLocator::GetService(dialogue);
  dialogueController = dialogue;
  ServiceLocator::GetService(gameState);
  // Without a game state this check is skipped, and LoadAndStartLevel has nowhere to record
  // completion at the end.
  if (gameState && gameState->onboardingLevelCompleted) {
    engine::Log::Warning("The tutorial was completed already");
    return;
  }
  if (!levelAsset) {
    // Nothing to teach with: the level scene is not even opened.
    engine::Log::Warning("The tutorial has no level");
    return;
  }
  // Nobody awaits the run, so Run itself has to catch what the script throws.
  Run().Forget();
}

// Owns running_ for the length of the script. A cancelled wait ends quietly and any other
// std::exception is logged, but both go through Abandon so that the player is not left with locked
// controls or a scripted level.
engine::Task<void> OnboardingController::Run() {
  running_ = true;
  bool failed = false;
  try {
    co_await LoadAndStartLevel();
  } catch (const engine::TaskCanceled&) {
    // Something the flow waited for went away with its level; the watch on the level cleans up.
    failed = true;
  } catch (const std::exception& error) {
    engine::Log::Error("The tutorial stopped: {0}", error.what());
    failed = true;
  }
  if (failed) Abandon();
  running_ = false;
}

engine::Task<void> OnboardingController::LoadAndStartLevel() {
  engine::Log::Info("Starting onboarding level");
  if (!gameManager) throw std::runtime_error("no game manager");
  co_await gameManager->LoadLevel();

  LevelController* level = nullptr;
  // The level controller can be looked up only now, after the awaited load of the level scene.
  ServiceLocator::GetService(level);
  if (!level) throw std::runtime_error("no level controller after loading the level scene");
  levelController = level;
  // The watch sits on the level's own object, so it is destroyed together with the level and
  // reports it.
  auto* watch = level->GetGameObject().AddComponent<LevelGoneWatch>();
  // A weak reference, since the controller may be destroyed before the level; the callback then
  // does nothing.
  engine::Ref<OnboardingController> self(this);
  watch->onGone = [self] {
    if (self) self->LevelGone();
  };
  // The scripted flag and the asset are set before StartLevel, so the level already has both when
  // it starts.
  level->SetIsScripted(true);
  level->SetAsset(levelAsset);
  if (Brackenkit::UiElement* button = level->ScoringHandsInfoViewButton()) button->GetGameObject().SetActive(false);
  level->StartLevel();

  co_await level->SetNextStage(firstFightSettings.get(), true);
  co_await gameManager->FadeOutLoadingView();

  // The level may have gone during the waits above. Throwing TaskCanceled ends the run without
  // logging an error.
  if (!levelController) throw engine::TaskCanceled();
  Stages::StageController* stage = levelController->CurrentStage.Value().Get();
  fightStage = stage && fightFinder ? fightFinder(stage) : nullptr;
  if (!fightStage) throw std::runtime_error("the tutorial's first stage is not a fight");
  fightStage->SetIsScripted(true);
  fightStage->ShowLevelProgressUI(false);
  fightStage->ShowEnemyStatsUI(false);
  fightStage->ShowPlayerStatsUI(false);

  playerController = fightStage->PlayerController();
  if (!playerController) throw std::runtime_error("the tutorial's fight has no player controller");
  // Controls stay off through the intro steps; SelectPairAndAttack is the first to turn them on.
  SetControls(false);

  // RuneIntro and SelectStraight draw named runes from this deck, so it is filled and its draw
  // pile set up before the script begins.
  Deck()->FromAsset(playerDeck);
  Deck()->ClearAndInitDrawPile();

  co_await engine::Delay(kBeforeScriptSeconds);

  OnboardingStepStartEvent("Intro");
  co_await IntroText();
  OnboardingStepStartEvent("Present enemy");
  co_await PresentEnemy();
  OnboardingStepStartEvent("Rune into");
  co_await RuneIntro();

  // The pair play may end before the script listens for it: the latch is set from before the attack
  // button can be clicked.
  bool pairPlayed = false;
  // Declared after pairPlayed and so destroyed before it: the handler, which writes to pairPlayed
  // by reference, is unsubscribed before that variable dies.
  engine::DisposableBag performed;
  fightStage->OnPlayerPerformedAction([&pairPlayed] { pairPlayed = true; }).AddTo(performed);
  OnboardingStepStartEvent("Select pair");
  co_await SelectPairAndAttack();
  auto playedOnce = [&pairPlayed] { return pairPlayed; };
  // SelectPairAndAttack returns after the click, not after the play. This waits until the stage
  // reports the action, and passes at once if it already has.
  co_await engine::WaitUntil(playedOnce);
  // Later actions, such as the straight, no longer concern the latch.
  performed.Clear();

  OnboardingStepStartEvent("Present enemy stats UI");
  co_await PresentEnemyStatsUI();
  co_await WaitForEnemyAttack();
  co_await SelectStraight();

  // Reached only when the whole script ran through. A run that threw skips it, so StartOnboarding
  // will accept another try.
  if (gameState) gameState->onboardingLevelCompleted = true;
  // The last attack may leave the enemy standing: the player must be able to go on fighting.
  SetControls(true);
  engine::Log::Info("Onboarding completed");
}

// ---- Ending early ----

void OnboardingController::Abandon() {
  ClearScriptedFlags();
  SetControls(true);
  if (Brackenkit::DialogueController* dialogue = dialogueController.Get()) {
    // Lines still waiting are dropped before the box is hidden. Hide is not awaited because this
    // is not a coroutine.
    dialogue->Queue().clear();
    dialogue->Hide(true).Forget();
  }
}

void OnboardingController::LevelGone() {
  // The watch outlives a finished tutorial, so the level's later, ordinary end arrives here too
  // and must change nothing.
  if (!running_) return;
  engine::Log::Info("The tutorial's level went away; the tutorial ends");
  // Nothing of the flow may resume: every coroutine of this controller is cancelled.
  engine::StopRoutines(*this);
  fightStage.reset();
  playerController = nullptr;
  levelController = nullptr;
  Abandon();
  // Run was stopped with the other coroutines, so the flag is cleared here; otherwise
  // StartOnboarding would refuse further runs.
  running_ = false;
}

// ---- Helpers ----

Deck* OnboardingController::Deck() const {
  LevelController* level = levelController.Get();
  if (!level || !level->player) throw std::runtime_error("the tutorial's level is gone");
  return &level->player->Deck();
}

Brackenkit::MaskOverlay* OnboardingController::Mask() const {
  Brackenkit::MaskOverlay* mask = dialogueController ? dialogueController->Mask() : nullptr;
  if (!mask) throw std::runtime_error("the dialogue box has no mask");
  return mask;
}

// Compares the asset of the hand the rules recognise now with the expected one, by pointer. No
// player, no recognised hand or an unset expected asset all count as no match, so a polling wait
// just goes on.
bool OnboardingController::RecognisedHandIs(const ScoringHandAsset* hand) const {
  Glimmerfold::PlayerController* controller = playerController.Get();
  Player* player = controller ? controller->Player() : nullptr;
  if (!player || !hand) return false;
  const auto& score = player->PlayerScoringHand().ScoreInfo();
  return score && score->ScoringHand() == hand;
}

bool OnboardingController::PairSelected() const {
  return gameSettings && RecognisedHandIs(gameSettings->scoringHands.onePair);
}

bool OnboardingController::StraightSelected() const {
  return gameSettings && RecognisedHandIs(gameSettings->scoringHands.straight);
}

bool OnboardingController::HandsViewOpen() const {
  LevelController* level = levelController.Get();
  Glimmerfold::ScoringHandsInfoView* view = level ? level->ScoringHandsInfoView() : nullptr;
  return view && view->GetGameObject().ActiveInHierarchy();
}

// Does nothing once the player controller is gone, which lets Abandon call it in any state.
void OnboardingController::SetControls(bool enabled) {
  if (Glimmerfold::PlayerController* controller = playerController.Get()) controller->SetEnableControls(enabled);
}

// Runs before the last attack and again from Abandon if something fails after that; clearing twice
// does no harm.
void OnboardingController::ClearScriptedFlags() {
  if (fightStage) fightStage->SetIsScripted(false);
  if (LevelController* level = levelController.Get()) level->SetIsScripted(false);
}

void OnboardingController::OnboardingStepStartEvent(const std::string& dim2, const std::string& dim3) {
  // Remembered so that OnboardingStepStartEventDim3 can report a sub-step under the same step:
  // after "Select pair", a sub-step "Attack" is sent as "Select pair" and "Attack".
  onboardingDim2 = dim2;
  engine::Publisher::GameStarted(levelAsset ? levelAsset->Label() : std::string(), dim2, dim3);
}

void OnboardingController::OnboardingStepStartEventDim3(const std::string& dim3) {
  engine::Publisher::GameStarted(levelAsset ? levelAsset->Label() : std::string(), onboardingDim2, dim3);
}

// Opens the mask over the rune board. WaitForHandAndAttack calls it again when the selection is
// lost, moving the opening back from the attack button.
engine::Task<void> OnboardingController::UnmaskBoard() {
  Glimmerfold::PlayerController* controller = playerController.Get();
  DeckController* deck = controller ? controller->deckController.Get() : nullptr;
  if (!deck || !deck->board) throw std::runtime_error("the tutorial's fight has no rune board");
  auto options = std::make_shared<Brackenkit::MaskOverlay::MaskOptions>();
  options->target = &deck->board->GetTransform();
  options->followOffset = {0.0f, 0.0f, -0.25f};
  options->followSize = {2.0f, 0.1f, 0.3f};
  options->followSpace = Brackenkit::Space::Self;
  co_await Mask()->Unmask(std::move(options));
}

engine::Task<void> OnboardingController::UnmaskAttackButton() {
  Glimmerfold::PlayerController* controller = playerController.Get();
  Brackenkit::UiElement* button = controller ? controller->attackButton.Get() : nullptr;
  if (!button) throw std::runtime_error("the tutorial's fight has no attack button");
  co_await Mask()->Unmask(button->RectTransform(), {20.0f, 20.0f});
}

// ---- The script ----

engine::Task<void> OnboardingController::IntroText() {
  dialogueController->Enqueue(MakeLine("Welcome to the dungeon, friend!"))
      .Enqueue(MakeLine("I'm..."))
      .Enqueue(MakeLine("I'm something like a janitor here, hehe."))
      .Enqueue(MakeLine("But it's quiet today, so let me help you out."));
  // The four lines are queued together, and this holds the script until the queue has been worked
  // through.
  co_await dialogueController->WaitForCompletion();
}

engine::Task<void> OnboardingController::PresentEnemy() {
  // LoadAndStartLevel hid this panel; it is shown from here on.
  fightStage->ShowEnemyStatsUI(true);
  dialogueController->Enqueue(MakeLine("You need to defeat that enemy over there!"));
  engine::Transform* enemy = fightStage->EnemyCharacter();
  if (!enemy) throw std::runtime_error("the tutorial's fight has no enemy");
  co_await Mask()->Unmask(enemy, {2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, Brackenkit::Space::Self);
  dialogueController->Enqueue(MakeLine("To do that, you can play runes."))
      .Enqueue(MakeLine("It's actually as easy as playing poker."));
  co_await dialogueController->WaitForCompletion();
  co_await dialogueController->Hide(true);
}

engine::Task<void> OnboardingController::RuneIntro() {
  const RankSettings& ranks = gameSettings->ranks;
  Glimmerfold::Deck* deck = Deck();
  // Draws a fixed hand: two queens, which make the pair asked for next, and 10, 9 and 8, which the
  // later straight from 6 to 10 can build on.
  deck->Draw(attackSymbol, ranks.queen, true);
  deck->Draw(attackSymbol, ranks.queen, true);
  deck->Draw(shieldSymbol, ranks.rank10, true);
  deck->Draw(attackSymbol, ranks.rank9, true);
  deck->Draw(shieldSymbol, ranks.rank8, true);
  co_await engine::Delay(kAfterDrawSeconds);
  co_await dialogueController->Show(MakeLine("You can perform actions with these runes."));
  dialogueController->Enqueue(MakeLine("Select a combination of them to create a scoring hand!"));
  co_await dialogueController->WaitForCompletion();
}

// Waits until the hand predicate holds and the player then clicks attack. Losing the selection
// before the click sends the loop back to the board with askAgain, as often as needed. With
// lastAttack the scoring hand is explained first and scripting ends before the click.
engine::Task<void> OnboardingController::WaitForHandAndAttack(std::function<bool()> hand, Line askAgain,
                                                              bool lastAttack) {
  Glimmerfold::PlayerController* controller = playerController.Get();
  Brackenkit::UiElement* button = controller ? controller->attackButton.Get() : nullptr;
  if (!button) throw std::runtime_error("the tutorial's fight has no attack button");
  // A member that still holds true from the pair round; without the reset the straight round would
  // count as clicked at once.
  attackClicked_ = false;
  // Opens the gate for clicks: those made while the hand is incomplete or dialogue is showing are
  // ignored. It is declared before the subscription that refers to it, so it outlives that
  // subscription.
  bool waitingForClick = false;
  engine::DisposableBag click;
  button->Click()
      .Subscribe([this, &waitingForClick](Brackenkit::UiElement*) {
        if (waitingForClick) attackClicked_ = true;
      })
      .AddTo(click);
  bool first = true;
  for (;;) {
    co_await engine::WaitUntil(hand);
    // Explained on the first pass only; after a lost selection the player goes straight back to
    // the attack line.
    if (first && lastAttack) co_await ExplainScoringHand();
    co_await dialogueController->Show(MakeLine(kAttackLine, Position::None, false));
    if (first) {
      // From here on the play runs as in normal play when the explanation asks for it.
      if (lastAttack) ClearScriptedFlags();
      OnboardingStepStartEventDim3("Attack");
    }
    first = false;
    // Set before the unmasking is awaited, so a click made while the mask still moves counts.
    waitingForClick = true;
    co_await UnmaskAttackButton();
    // The hand may also have changed during the dialogue above; then this wait ends at once and
    // the loop asks again.
    auto clickedOrLost = [this, &hand] { return attackClicked_ || !hand(); };
    co_await engine::WaitUntil(clickedOrLost);
    waitingForClick = false;
    // The click is tested before the hand, because playing the runes can itself end the selection,
    // and that must not count as a lost hand.
    if (attackClicked_) break;
    // The selection no longer makes the hand: back to the board until it does again.
    co_await UnmaskBoard();
    co_await dialogueController->Show(askAgain);
  }
}

engine::Task<void> OnboardingController::SelectPairAndAttack() {
  co_await UnmaskBoard();
  SetControls(true);
  co_await dialogueController->Show(MakeLine(kPairLine, Position::Top, false));
  auto pair = [this] { return PairSelected(); };
  co_await WaitForHandAndAttack(pair, MakeLine(kPairLine, Position::Top, false), false);
  co_await dialogueController->Hide(true);
  // Locked again so the player cannot act during the stats explanation and the enemy's turn.
  SetControls(false);
}

engine::Task<void> OnboardingController::PresentEnemyStatsUI() {
  co_await dialogueController->Show(MakeLine("Bam! What a strike!", Position::Center));
  engine::RectTransform* panel = fightStage->EnemyStatsUI();
  // Null when the stage or its panel is missing; the exception ends the tutorial through Run.
  if (!panel) throw std::runtime_error("the tutorial's fight has no enemy stats panel");
  co_await Mask()->Unmask(panel, {30.0f, 30.0f});
  co_await dialogueController->Show(MakeLine("Here you see the enemy's health and later even other effects."));
  co_await dialogueController->WaitForCompletion();
  co_await dialogueController->Hide(true);
}

engine::Task<void> OnboardingController::WaitForEnemyAttack() {
  OnboardingStepStartEvent("Enemy attacking");
  // Hidden since the level started, the player's panel is shown before the attack so that its
  // effect can be seen there.
  fightStage->ShowPlayerStatsUI(true);
  co_await fightStage->EnemyAttack();
  co_await engine::Delay(kAfterEnemyAttackSeconds);
  co_await dialogueController->Show(MakeLine("Uff! I hope, you are okay."));
  co_await dialogueController->Show(MakeLine("Lucky for you, this enemy is not the strongest one."));
  co_await dialogueController->Hide(true);
}

engine::Task<void> OnboardingController::SelectStraight() {
  OnboardingStepStartEvent("Select straight");
  co_await dialogueController->Show(MakeLine("Let's show this guy how it's done!", Position::Top));
  const RankSettings& ranks = gameSettings->ranks;
  const std::pair<SymbolAsset*, RankAsset*> straight[] = {{shieldSymbol, ranks.rank10},
                                                          {attackSymbol, ranks.rank9},
                                                          {shieldSymbol, ranks.rank8},
                                                          {attackSymbol, ranks.rank7},
                                                          {attackSymbol, ranks.rank6}};
  Glimmerfold::Deck* deck = Deck();
  for (const auto& [symbol, rank] : straight)
    if (!deck->IsRankDrawn(rank, false)) deck->DrawIfNotDrawn(symbol, rank, true);
  co_await engine::Delay(kAfterDrawSeconds);
  // The list of hands is shown while controls are still off; they are turned on only after the
  // board is unmasked below.
  co_await ShowHandsInfo();
  co_await dialogueController->Show(MakeLine("Oh! See there, you can make a straight!", Position::Top));
  co_await dialogueController->Show(MakeLine(kStraightLine, Position::Top, false));
  co_await UnmaskBoard();
  OnboardingStepStartEventDim3("Select straight");
  SetControls(true);

  auto straightSelected = [this] { return StraightSelected(); };
  // The final true makes this the last attack: ExplainScoringHand runs and the scripted flags are
  // cleared inside.
  co_await WaitForHandAndAttack(straightSelected, MakeLine(kStraightLine, Position::Top, false), true);
  co_await dialogueController->Hide(true);
  SetControls(false);
}

// Called while the straight is selected, so the view has a hand to show. It points out the whole
// view first, then the multiplier within the same explanation.
engine::Task<void> OnboardingController::ExplainScoringHand() {
  engine::RectTransform* view = fightStage->ScoringHandView();
  if (!view) throw std::runtime_error("the tutorial's fight has no scoring-hand view");
  co_await Mask()->Unmask(view, {30.0f, 30.0f});
  co_await dialogueController->Show(
      MakeLine("Here you can see what scoring hand you are playing and what it does.", Position::Top));
  engine::RectTransform* multiplier = fightStage->ScoringHandMultiplier();
  if (!multiplier) throw std::runtime_error("the tutorial's fight has no multiplier view");
  co_await Mask()->Unmask(multiplier, {30.0f, 30.0f});
  co_await dialogueController->Show(MakeLine("This is the mult, all effects are multiplied by this value."));
}

engine::Task<void> OnboardingController::ShowHandsInfo() {
  OnboardingStepStartEventDim3("Show hands info");
  co_await dialogueController->Show(
      MakeLine("And don't worry if you don't know all scoring hand combinations, yet.", Position::Top));
  // LoadAndStartLevel deactivated this button; it becomes active only below, once the mask has
  // opened over it.
  Brackenkit::UiElement* button = levelController ? levelController->ScoringHandsInfoViewButton() : nullptr;
  if (!button) throw std::runtime_error("the level has no hands-info button");
  co_await Mask()->Unmask(button->RectTransform(), {20.0f, 20.0f});
  engine::DOPunchScale(*button->RectTransform(), {0.3f, 0.3f, 0.3f}, 0.2f, 10, 1.0f);
  button->GetGameObject().SetActive(true);
  co_await dialogueController->Show(MakeLine("I've prepared a handy list for you. Check it out!", Position::Top, false));
  OnboardingStepStartEventDim3("Wait for open hands view");
  auto open = [this] { return HandsViewOpen(); };
  // Opening has to be awaited before closing: until the player opens the list, a wait for it to be
  // closed could pass at once.
  co_await engine::WaitUntil(open);
  co_await dialogueController->Hide(true);
  auto closed = [this] { return HandsViewClosed(); };
  co_await engine::WaitUntil(closed);
}

engine::Task<void> OnboardingController::PresentPlayerStatsUI() {
  co_await dialogueController->Show(MakeLine("Uff! I hope, you are okay.", Position::Top));
  co_await dialogueController->Show(MakeLine("Lucky for us that this guy is not toughest one."));
  co_await dialogueController->Hide(true);
}

}  // namespace Tessmor::Glimmerfold
