#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/task.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Brackenkit {
class CanvasHelper;
class PoolManager;
class UiElement;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

namespace Stages {
class StageController;
}

class DeckAsset;
class GameEntity;
class GameManager;
class GameSettings;
class GameState;
class IHasInfo;
class IStageSettings;
class Joker;
class LevelAsset;
class LevelWinView;
class Player;
class ScoringHandsInfoView;

// Runs one level in the "Level" scene: it owns the run's player and run currency, walks the level's
// stages one after the other, shows the progress through the level's rooms, and ends the level once,
// with a win (completion, joker unlocks, save, rewards) or a failure (save, failed view). It registers
// itself in the ServiceLocator while it lives; model objects take their visuals from its pool then.
class LevelController : public engine::Component {
 public:
  // Data that lives as long as the run.
  class LevelData {
   public:
    // The run's player character, taken from the pool on first use and shared by every stage.
    engine::Ref<GameEntity> playerCharacter;
  };

  // The stage template for each stage-settings type, by exact run-time type.
  using StageTemplates = std::unordered_map<std::type_index, engine::Template<Stages::StageController>>;

  // Authored.
  engine::Template<GameEntity> playerCharacterPrefab;
  engine::Ref<Brackenkit::PoolManager> poolManager;
  DeckAsset* selectedDeck = nullptr;
  engine::Template<Stages::StageController> fightStagePrefab;
  engine::Template<Stages::StageController> shopStagePrefab;
  engine::Ref<Glimmerfold::ScoringHandsInfoView> scoringHandsInfoView;
  engine::Ref<Brackenkit::UiElement> scoringHandsInfoViewButton;
  engine::Ref<Brackenkit::CanvasHelper> mainView;
  engine::Ref<LevelWinView> winView;
  engine::Ref<engine::GameObject> failedView;
  engine::Ref<Brackenkit::UiElement> failContinueButton;
  StageTemplates stageControllers;
  engine::Ref<engine::RectTransform> levelProgressUIContainer;
  engine::Ref<engine::Text> stageNumberText;
  engine::Ref<engine::Image> levelProgressImageFill;
  engine::Ref<engine::Text> currency1Text;
  engine::Ref<Brackenkit::UiElement> settingsButton;
  engine::Ref<engine::RectTransform> settingsView;

  // The run's player (no jokers, every hand at level 0), made with the controller.
  std::shared_ptr<Glimmerfold::Player> player;
  // The running stage, empty before the first one.
  engine::ReactiveProperty<engine::Ref<Stages::StageController>> CurrentStage;

  LevelController();
  ~LevelController() override;

  // The running level (authored in the scene, or set by a start).
  LevelAsset* Asset() const { return asset; }
  void SetAsset(LevelAsset* value) { asset = value; }
  LevelData& Data() { return levelData; }
  // The run currency, from 0; stages raise and lower it.
  engine::ReactiveProperty<int32_t>& Currency1() { return currency1; }
  Glimmerfold::ScoringHandsInfoView* ScoringHandsInfoView() const;
  Brackenkit::UiElement* ScoringHandsInfoViewButton() const;
  engine::RectTransform* LevelProgressUI() const;
  int32_t CurrentStageIndex() const { return currentStageIndex; }
  // While set, Next() does nothing (the tutorial drives the level).
  bool IsScripted() const { return isScripted; }
  void SetIsScripted(bool value) { isScripted = value; }
  // True once the level was won or failed (or ended for want of a stage template).
  bool Ended() const { return ended; }

  // Starts the given level and walks its stages.
  engine::Task<void> StartLevel(LevelAsset* levelAsset);
  // The scripted start: reports the level, shows the main view; no deck fill and no stage.
  LevelController* StartLevel();
  // Starts a stage from the given settings (the scripted flow); false when its type has no template.
  engine::Task<bool> SetNextStage(IStageSettings* stageSettings, bool start);
  // Moves on to the next stage after 0.25 s, or wins the level when none is left. Asked for while a
  // move-on is under way, or once the level has ended, it does nothing.
  engine::Task<void> Next();
  // Wins the level with these rewards; a level that has already ended stays as it is.
  engine::Task<void> Win(std::vector<IHasInfo*> rewards);
  // Fails the level; a level that has already ended stays as it is.
  void Fail();
  // The run's player character, taken from the pool on first use.
  GameEntity* GetPlayerCharacter();
  // True at the last stage index and beyond it.
  bool IsLastStage() const;
  // Does nothing: the player's jokers are added to the player.
  void AddJoker(const std::shared_ptr<Joker>& joker);

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  // How a try to start the next stage ended.
  enum class StageStart { Started, NoneLeft, MissingTemplate };

  const std::vector<std::unique_ptr<IStageSettings>>* StageList() const;
  int32_t StageCount() const;
  engine::Task<StageStart> StartNextStage();
  // The template for the settings' exact type; logs and gives an empty one when there is none.
  engine::Template<Stages::StageController> FindStageTemplate(const IStageSettings& settings) const;
  void ClearCurrentStage();
  void ReportStageStarted(Stages::StageController& stage);
  void UpdateLevelProgressUI();
  std::vector<IHasInfo*> GetRewards() const;
  engine::Task<void> Win();
  // Ends a level whose next stage cannot be made: no completion, no unlock, back to the menu.
  void EndWithoutStage();
  void UpdateCurrency1UI(int32_t value);
  void SetCurrency(int32_t value) { currency1.SetValue(value); }
  void ShowMainView(bool show);
  void MakeOwnSceneActive();

  LevelAsset* asset = nullptr;
  LevelData levelData;
  engine::ReactiveProperty<int32_t> currency1{0};
  int32_t currentStageIndex = -1;
  bool isScripted = false;
  bool movingOn = false;
  bool ended = false;
  bool failContinueClicked = false;
  GameManager* gameManager = nullptr;
  GameSettings* gameSettings = nullptr;
  GameState* gameState = nullptr;
  engine::DisposableBag disposables;
  engine::Disposable failContinueSubscription;
};

}  // namespace Tessmor::Glimmerfold
