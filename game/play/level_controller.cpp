/*
 * Walks a level from stage to stage and ends it once. A start resets the stage index and Next does
 * the moving: it waits, has StartNextStage clear the old stage and start the next, and turns the
 * outcome into a running stage, a win or a return to the menu. The scripted flow skips Next and
 * places its stages through SetNextStage. The flags movingOn and ended hold this together: the
 * first keeps two moves from overlapping, the second keeps the level from being finished twice.
 */
#include "game/play/level_controller.h"

#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/device/publisher.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/level/level_win_view.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/i_stage_settings.h"
#include "game/play/stages/stage_controller.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "game/rules/player.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"
#include "kit/scenes/scene_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

using Brackenkit::ServiceLocator;

namespace {

constexpr double kStageDelaySeconds = 0.25;

// Returns a reference, so the empty label for a null asset has to be a static that outlives the
// call.
const std::string& LabelOf(const LevelAsset* asset) {
  static const std::string none;
  return asset ? asset->Label() : none;
}

}  // namespace

LevelController::LevelController() = default;
LevelController::~LevelController() = default;

Glimmerfold::ScoringHandsInfoView* LevelController::ScoringHandsInfoView() const {
  return scoringHandsInfoView.Get();
}

Brackenkit::UiElement* LevelController::ScoringHandsInfoViewButton() const {
  return scoringHandsInfoViewButton.Get();
}

engine::RectTransform* LevelController::LevelProgressUI() const {
  return levelProgressUIContainer.Get();
}

// Must run before any start, because StartLevel fills the deck of the player made here without
// testing the pointer. The service pointers are tested at each later use instead, so the level
// also runs without a manager, settings or state.
void LevelController::OnCreated() {
  engine::Log::Info("Level controller");
  ServiceLocator::RegisterService<LevelController>(this);
  ServiceLocator::GetService(gameManager);
  ServiceLocator::GetService(gameSettings);
  ServiceLocator::GetService(gameState);
  ShowMainView(false);
  player = std::make_shared<Glimmerfold::Player>();
}

void LevelController::OnStarted() {
  if (failContinueButton) {
    failContinueSubscription = failContinueButton->Click().Subscribe([this](Brackenkit::UiElement*) {
      // One click returns to the menu; further clicks on the same screen do nothing.
      if (failContinueClicked) return;
      // Nothing in this class clears the flag again, so the button leads to the menu once in the
      // life of the controller.
      failContinueClicked = true;
      if (gameManager) gameManager->LoadMenu().Forget();
    });
  }
  // With no manager, or one that does not autostart, the controller picks the level itself: the
  // asset set on it, or else the first in the settings. If there is neither, no level starts and
  // the main view stays hidden.
  if (!gameManager || !gameManager->Autostart()) {
    LevelAsset* start = asset;
    if (!start && gameSettings && !gameSettings->levels.empty()) start = gameSettings->levels.front();
    if (start) StartLevel(start).Forget();
  }
  currency1.Subscribe([this](const int32_t& value) { UpdateCurrency1UI(value); }).AddTo(disposables);
  if (settingsButton) {
    settingsButton->Click()
        .Subscribe([this](Brackenkit::UiElement*) {
          if (settingsView) settingsView->GetGameObject().SetActive(true);
        })
        .AddTo(disposables);
  }
  if (scoringHandsInfoViewButton) {
    scoringHandsInfoViewButton->Click()
        .Subscribe([this](Brackenkit::UiElement*) {
          if (scoringHandsInfoView) scoringHandsInfoView->Show().Forget();
        })
        .AddTo(disposables);
  }
}

void LevelController::OnDestroyed() {
  ServiceLocator::RemoveService<LevelController>(this);
  // The handlers capture this, so they are dropped here and cannot be called on a destroyed
  // controller.
  disposables.Clear();
  failContinueSubscription.Dispose();
}

void LevelController::MakeOwnSceneActive() {
  if (engine::Scene* scene = GetGameObject().GetScene()) Brackenkit::SceneManager::SetActiveScene(scene->Name());
}

void LevelController::ShowMainView(bool show) {
  if (mainView) mainView->GetGameObject().SetActive(show);
}

// Gives nullptr when no level is set. StageCount turns that into 0, so index checks need no case
// of their own for it.
const std::vector<std::unique_ptr<IStageSettings>>* LevelController::StageList() const {
  return asset ? &asset->Stages() : nullptr;
}

int32_t LevelController::StageCount() const {
  auto* stages = StageList();
  return stages ? static_cast<int32_t>(stages->size()) : 0;
}

// ---- Starting and moving on ----

engine::Task<void> LevelController::StartLevel(LevelAsset* levelAsset) {
  if (!levelAsset) {
    engine::Log::Warning("No level to start");
    co_return;
  }
  engine::Publisher::GameStarted(levelAsset->Label());
  MakeOwnSceneActive();
  // Set before Next, which reads the stage list through it.
  asset = levelAsset;
  player->Deck().FromAsset(selectedDeck);
  // One before the first stage, since StartNextStage raises the index before it reads the list.
  currentStageIndex = -1;
  ShowMainView(true);
  co_await Next();
}

// Keeps the asset that is already set and returns the controller itself, for chained calls. The
// stages are then expected from SetNextStage.
LevelController* LevelController::StartLevel() {
  engine::Publisher::GameStarted(LabelOf(asset));
  MakeOwnSceneActive();
  currentStageIndex = -1;
  ShowMainView(true);
  return this;
}

engine::Task<void> LevelController::Next() {
  // A second request while one is on its way (a double click on a continue button) would skip a stage.
  if (isScripted || movingOn || ended) co_return;
  // Set before the first wait: other calls can come in while this coroutine is suspended, and they
  // must find it already true.
  movingOn = true;
  co_await engine::Delay(kStageDelaySeconds);
  StageStart result = co_await StartNextStage();
  movingOn = false;
  if (result == StageStart::NoneLeft) {
    // Not awaited, so Next completes without waiting for the save and the win screen.
    Win().Forget();
  } else if (result == StageStart::MissingTemplate) {
    EndWithoutStage();
  }
}

engine::Task<LevelController::StageStart> LevelController::StartNextStage() {
  // With 3 stages, the indexes -1, 0 and 1 go on to 0, 1 and 2, and at 2 the test 2 >= 2 reports
  // that none is left. Without stages -1 >= -1 holds at once, so such a level is won straight
  // away. Past this line the list exists and the raised index lies inside it.
  if (currentStageIndex >= StageCount() - 1) co_return StageStart::NoneLeft;
  ClearCurrentStage();
  ++currentStageIndex;
  IStageSettings* settings = (*StageList())[static_cast<size_t>(currentStageIndex)].get();
  engine::Template<Stages::StageController> stageTemplate =
      settings ? FindStageTemplate(*settings) : engine::Template<Stages::StageController>();
  Stages::StageController* instance = stageTemplate.Instantiate();
  // A null settings entry ends here just like a type without a template.
  if (!instance) co_return StageStart::MissingTemplate;
  // From here on the new stage may move the level on by itself.
  movingOn = false;
  Stages::StageController* stage = co_await instance->StartStage(settings);
  CurrentStage.SetValue(engine::Ref<Stages::StageController>(stage));
  ReportStageStarted(*stage);
  UpdateLevelProgressUI();
  co_return StageStart::Started;
}

// Tests neither the stage count nor the flags of Next, so the index counts scripted stages and may
// run past the level's own list. On false, the old stage is already cleared and the index raised.
engine::Task<bool> LevelController::SetNextStage(IStageSettings* stageSettings, bool start) {
  ClearCurrentStage();
  ++currentStageIndex;
  engine::Template<Stages::StageController> stageTemplate =
      stageSettings ? FindStageTemplate(*stageSettings) : engine::Template<Stages::StageController>();
  Stages::StageController* instance = stageTemplate.Instantiate();
  if (!instance) co_return false;
  // Published before it is started, unlike in StartNextStage. With `start` false the caller finds
  // the new stage in CurrentStage and can start it later.
  CurrentStage.SetValue(engine::Ref<Stages::StageController>(instance));
  ReportStageStarted(*instance);
  if (start) co_await instance->StartStage(stageSettings);
  UpdateLevelProgressUI();
  co_return true;
}

engine::Template<Stages::StageController> LevelController::FindStageTemplate(const IStageSettings& settings) const {
  // The lookup uses the run-time type of the object, so settings derived from a registered type do
  // not match the entry of their base. An entry that holds an empty template counts as missing.
  auto found = stageControllers.find(std::type_index(typeid(settings)));
  if (found == stageControllers.end() || !found->second) {
    engine::Log::Error("Can't find stage prefab for {0}", Stages::StageSettingsTypeName(settings));
    return {};
  }
  return found->second;
}

void LevelController::ClearCurrentStage() {
  // The stage cleans up while it is still the current one; the property is emptied after that.
  // With no stage running, the first step is skipped.
  if (Stages::StageController* stage = CurrentStage.Value().Get()) stage->Clear();
  CurrentStage.SetValue(engine::Ref<Stages::StageController>());
}

void LevelController::ReportStageStarted(Stages::StageController& stage) {
  // Reads the index, so it has to be raised first. It counts from zero: the first stage is
  // reported as "Stage 0".
  engine::Publisher::GameStarted(LabelOf(asset), fmt::format("Stage {0}", currentStageIndex), stage.GetLabel());
}

bool LevelController::IsLastStage() const {
  // The same test that makes StartNextStage report that none is left, so true here means the next
  // move wins the level. It also holds for a level without stages.
  return currentStageIndex >= StageCount() - 1;
}

// ---- Progress and currency ----

void LevelController::UpdateLevelProgressUI() {
  auto* stages = StageList();
  engine::GameObject* container = levelProgressUIContainer ? &levelProgressUIContainer->GetGameObject() : nullptr;
  if (!stages || stages->empty()) {
    if (container) container->SetActive(false);
    return;
  }
  if (container) container->SetActive(true);
  // Rooms are the stages whose settings are exactly FightStageSettings, and the one being fought
  // counts as done. For fight, shop, fight at index 1 this gives total 2 and done 1: "Room 1 of 2"
  // and a bar at 0.5. At index 2 it gives "Room 2 of 2" and a full bar.
  int32_t total = 0;
  int32_t done = 0;
  for (size_t i = 0; i < stages->size(); ++i) {
    const IStageSettings* settings = (*stages)[i].get();
    if (!settings || typeid(*settings) != typeid(FightStageSettings)) continue;
    ++total;
    if (static_cast<int32_t>(i) <= currentStageIndex) ++done;
  }
  if (stageNumberText) stageNumberText->SetText(fmt::format("Room {0} of {1}", done, total));
  // A level without fights reads "Room 0 of 0"; its bar stays empty rather than filled by 0 / 0.
  if (levelProgressImageFill) {
    levelProgressImageFill->SetFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f);
  }
}

void LevelController::UpdateCurrency1UI(int32_t value) {
  if (currency1Text) currency1Text->SetText("{0}", value);
}

// ---- The end of the level ----

std::vector<IHasInfo*> LevelController::GetRewards() const {
  return gameManager ? gameManager->GetLevelWinRewards(*this) : std::vector<IHasInfo*>{};
}

engine::Task<void> LevelController::Win() {
  // The rewards are chosen before the win is counted, so the manager still sees the state from
  // before this completion.
  co_await Win(GetRewards());
}

engine::Task<void> LevelController::Win(std::vector<IHasInfo*> rewards) {
  // A level ends once: a second win or a failure after it would count, save and report again.
  if (ended) co_return;
  // Set before the save is awaited, so that a win or failure arriving during the save returns at
  // once.
  ended = true;
  ShowMainView(false);
  if (gameState && asset) {
    // Starts from 0 for a level not won before, so a first win makes it 1. The count and the
    // unlocks come before the save so that it can include them; rewards that are not jokers are
    // just shown.
    gameState->numLevelsCompleted.GetOrAdd(asset, 0) += 1;
    for (IHasInfo* reward : rewards)
      if (auto* joker = dynamic_cast<JokerAsset*>(reward)) gameState->unlockedJokers.Add(joker);
  }
  if (gameManager) co_await gameManager->Save();
  if (winView) winView->Show(rewards);
  engine::Publisher::GameFinished(true, 0, LabelOf(asset));
}

// Counts and unlocks nothing. The save is not awaited, so the failed view appears at once, and its
// continue button, bound in OnStarted, leads back to the menu.
void LevelController::Fail() {
  if (ended) return;
  ended = true;
  ShowMainView(false);
  if (gameManager) gameManager->Save().Forget();
  if (failedView) failedView->SetActive(true);
  engine::Publisher::GameFinished(false, 0, LabelOf(asset));
}

void LevelController::EndWithoutStage() {
  // A stage that cannot be made is not a won level: nothing is counted, unlocked or saved.
  ended = true;
  ShowMainView(false);
  engine::Publisher::GameFinished(false, 0, LabelOf(asset));
  // Neither end screen is shown here, so there is no continue button to wait for and the menu is
  // loaded directly.
  if (gameManager) gameManager->LoadMenu().Forget();
}

// ---- The run's character ----

GameEntity* LevelController::GetPlayerCharacter() {
  // Without a pool the result is nullptr and nothing is stored, so a later call tries again once
  // the pool is set.
  if (!levelData.playerCharacter && poolManager) {
    levelData.playerCharacter = engine::Ref<GameEntity>(poolManager->Get<GameEntity>(playerCharacterPrefab));
  }
  return levelData.playerCharacter.Get();
}

void LevelController::AddJoker(const std::shared_ptr<Joker>&) {}

}  // namespace Tessmor::Glimmerfold
