#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/task.h"
#include "game/shell/game_state.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace Tessmor::Brackenkit {
class DialogueController;
class MaskOverlay;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

class GameSettings;
class IHasInfo;
class LevelAsset;
class LevelController;
class OnboardingController;
class SaveData;

// The game's one long-lived manager, in the bootstrap scene: start-up, the scene flow behind the
// loading view, and loading and saving the player's progress in "player.save".
class GameManager : public engine::Component {
 public:
  // The name of the save file in the persistent data folder, and where an unreadable one is kept
  // (followed by ".1", ".2", … when that name is taken).
  static constexpr const char* kSaveFileName = "player.save";
  static constexpr const char* kBadSaveFileName = "player.save.bad";

  // Authored.
  GameSettings* settings = nullptr;
  engine::Ref<engine::GameObject> loadingScreenUI;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::CanvasGroup> fadeCanvasGroup;
  engine::Ref<Brackenkit::MaskOverlay> maskOverlay;
  engine::Ref<Brackenkit::DialogueController> dialogueController;
  engine::Ref<OnboardingController> onboardingController;

  // The "Menu" and "Level" scenes as last loaded.
  engine::Scene* menuScene = nullptr;
  engine::Scene* levelScene = nullptr;
  // The player's persistent state.
  GameState gameState;

  // True once the manager itself has started the game flow.
  bool Autostart() const { return autostart_; }
  // True while a load or a save runs.
  engine::ReadOnlyReactiveProperty<bool> SaveLoad() const { return saveLoad_.ReadOnly(); }
  // True while a scene transition (menu or level) runs; another one asked for meanwhile is dropped.
  bool TransitionRunning() const { return transitionRunning_; }

  // Opens the "Menu" scene behind the loading view; the fade-out is not awaited.
  engine::Task<void> LoadMenu();
  // Opens the "Level" scene behind the loading view and returns its registered LevelController, or
  // nullptr. The loading view stays up.
  engine::Task<LevelController*> LoadLevel();
  // Opens the level scene and starts `asset` in it. Without a level controller it logs an error and
  // returns to the menu.
  engine::Task<void> LoadLevel(LevelAsset* asset);
  engine::Task<void> FadeInLoadingView();
  engine::Task<void> FadeOutLoadingView();

  // The rewards of the won level: first-win rewards unless it was won before.
  std::vector<IHasInfo*> GetLevelWinRewards(const LevelController& sourceLevel) const;
  // The first level not yet won, or the last once all are; nullptr when no level is configured.
  LevelAsset* GetNextLevel() const;

  // Applies the save file to the game state and the sound switches. Dropped while a load or save runs.
  engine::Task<void> Load();
  // Merges the game state into the save file. Asked for while a load or save runs, it is carried out
  // once that one ends, and its task completes when that follow-up save has been written.
  engine::Task<void> Save();

  // The save file's full path; "" when there is no folder to keep it in (no home folder), and then
  // loads find no save and saves write nothing.
  static std::string SaveFilePath();

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void VexloInitialized(bool adConsent, bool analyticsConsent);
  engine::Task<void> StartGame();
  engine::Task<engine::Scene*> LoadSceneAsync(std::string sceneName);
  // The save file, or the defaults when there is none. A file that was read but holds no save fails
  // with a SaveDataError naming the file and where it went wrong.
  engine::Task<SaveData> LoadSaveData();
  // The save file, or nothing when it was read but holds no save (it is then logged and kept aside). A
  // file that cannot be read at all fails the task and is left where it is.
  engine::Task<std::optional<SaveData>> ReadSave();
  // Marks a scene transition as running; false (logged) when one already is.
  bool BeginTransition(const char* what);
  engine::Task<void> RunSave();
  // Reads the save file at `path`, merges the state into it and writes it back.
  engine::Task<void> MergeIntoSaveFile(std::string path);
  // Starts the save asked for while another load or save ran, if any.
  void StartRequestedSave();
  // Adds the default jokers to the unlocked ones (a set: none twice, none removed).
  void AddDefaultJokers();
  void Apply(const SaveData& data);
  void Merge(SaveData& data) const;
  void MakeSceneActive(engine::Scene* scene);
  void StartUnload(engine::Scene* scene);
  engine::Task<LevelController*> OpenLevelScene();
  engine::Task<void> OpenMenuScene();

  bool autostart_ = false;
  engine::ReactiveProperty<bool> saveLoad_{false};
  bool saveRequested_ = false;
  std::shared_ptr<engine::TaskCompletionSource<void>> requestedSaveDone_;
  bool vexloInitialized_ = false;
  bool transitionRunning_ = false;
  engine::DisposableBag disposables_;
};

}  // namespace Tessmor::Glimmerfold
