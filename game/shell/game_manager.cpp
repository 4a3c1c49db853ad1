#include "game/shell/game_manager.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/publisher.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/play/level_controller.h"
#include "game/rules/joker_asset.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/shell/game_events.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "game/shell/save_data.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/read_write_helper.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/text_dialogue_content.h"

namespace Tessmor::Glimmerfold {

using Brackenkit::ServiceLocator;

namespace {

// Serves both as the length of the fade tween and as the delay waited for it, so the two stay in
// step.
constexpr float kFadeSeconds = 0.4f;
// The time the progress bar takes for its last tenth, after loading has reached 0.9.
constexpr float kProgressTailSeconds = 0.5f;

// Clears a busy flag when the flow that set it ends, however it ends.
struct FlagGuard {
  // Held by reference: the manager that has the flag must outlive the coroutine whose frame holds
  // the guard.
  bool& flag;
  ~FlagGuard() { flag = false; }
};

// The manager whose settings colour the dialogue lines: the evaluator it installed is removed with it.
GameManager* g_evaluatorOwner = nullptr;

// Whether a failed read of the save means the file was read and does not hold a save (it is then kept
// aside), rather than that it could not be read at all (it is then left alone).
bool IsUnparseable(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SaveDataError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// The parser's account of where the text went wrong, without its exception's tag ("[json.exception…] ").
std::string ParseProblem(const engine::Json::exception& error) {
  std::string_view what = error.what();
  if (what.starts_with("[json.exception.")) {
    if (size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  return std::string(what);
}

// Moves an unreadable save file aside so that the next save starts afresh, under a name of its own so
// that no file kept aside earlier is lost.
void KeepBadSaveAside() {
  const std::string aside =
      engine::Paths::Combine({engine::Paths::PersistentDataPath(), GameManager::kBadSaveFileName});
  try {
    engine::Log::Warning("The unreadable save file was kept as {0}",
                         engine::Files::MoveAside(GameManager::SaveFilePath(), aside));
  } catch (const engine::IoError& error) {
    engine::Log::Error("Could not keep the unreadable save file aside: {0}", error.what());
  }
}

// Says at start-up, once, when progress cannot be kept: no home folder at all (a warning: nothing is
// to be saved), or a save folder that cannot be made (an error: every save will fail until it can).
void ReportSaveFolder() {
  const std::string folder = engine::Paths::PersistentDataPath();
  if (folder.empty()) {
    engine::Log::Warning("There is no home folder: no save is kept this session");
    return;
  }
  if (engine::Files::IsDirectory(folder)) return;
  try {
    engine::Files::CreateDirectory(folder);
  } catch (const engine::IoError& error) {
    engine::Log::Error("The save folder cannot be made: {0}", error.what());
  }
}

}  // namespace

std::string GameManager::SaveFilePath() {
  const std::string folder = engine::Paths::PersistentDataPath();
  return folder.empty() ? folder : engine::Paths::Combine({folder, kSaveFileName});
}

void GameManager::OnCreated() {
  ReportSaveFolder();
  // Writes of the save that a kill cut off leave their temporary files behind; they hold nothing of use.
  if (const std::string path = SaveFilePath(); !path.empty()) {
    if (int removed = engine::Files::RemoveStaleTemporaries(path); removed > 0)
      engine::Log::Info("Removed {0} stale temporary save files", removed);
  }
  engine::Publisher::OnInitFinished([this](bool ad, bool analytics) {
    VexloInitialized(ad, analytics);
  }).AddTo(disposables_);
  engine::Application::Current().SetTargetFrameRate(60);

  ServiceLocator::RegisterService<GameManager>(this);
  ServiceLocator::RegisterService<GameSettings>(settings);
  ServiceLocator::RegisterService<GameState>(&gameState);
  ServiceLocator::RegisterService<Brackenkit::MaskOverlay>(maskOverlay.Get());
  ServiceLocator::RegisterService<Brackenkit::DialogueController>(dialogueController.Get());

  // Dialogue lines colour their keywords by the text settings.
  GameSettings* configured = settings;
  Brackenkit::TextDialogueContent::SetEvaluator([configured](const Brackenkit::TextDialogueContent& content) {
    return configured ? configured->textSettings.Evaluate(content.text) : content.text;
  });
  g_evaluatorOwner = this;

  {
    engine::BuildScope build;
    auto* eventsObject = engine::GameObject::Create("GameEvents");
    engine::DontDestroyOnLoad(eventsObject);
    ServiceLocator::RegisterService<GameEvents>(eventsObject->AddComponent<GameEvents>());
  }

  if (!settings) {
    engine::Log::Error("The game manager has no game settings");
    return;
  }
  PrepareForPlay(*settings, gameState);
}

void GameManager::OnStarted() {
  StartGame().Forget();
}

void GameManager::OnDestroyed() {
  disposables_.Clear();
  // The evaluator holds this manager's settings; a later manager's own evaluator is left in place.
  if (g_evaluatorOwner == this) {
    Brackenkit::TextDialogueContent::SetEvaluator(nullptr);
    g_evaluatorOwner = nullptr;
  }
  ServiceLocator::Clear();
}

void GameManager::VexloInitialized(bool adConsent, bool analyticsConsent) {
  gameState.vexAdConsent = adConsent;
  gameState.vexAnalyticsConsent = analyticsConsent;
  vexloInitialized_ = true;
}

engine::Task<void> GameManager::StartGame() {
  auto initialized = [this] { return vexloInitialized_; };
  // The predicate reads a stored flag, so an answer that came before the wait began still counts.
  co_await engine::WaitUntil(initialized);
  // Load logs its own failures instead of throwing them, so the flow goes on to a scene even when
  // the save could not be read.
  co_await Load();
  autostart_ = true;
  LevelController* level = nullptr;
  // A level controller that is already registered keeps its scene: neither the menu nor the
  // tutorial is opened over it.
  if (ServiceLocator::GetService(level) && level) {
    autostart_ = false;
    co_return;
  }
  if (gameState.onboardingLevelCompleted) {
    LoadMenu().Forget();
  } else if (onboardingController) {
    onboardingController->StartOnboarding();
  } else {
    engine::Log::Warning("No onboarding controller to start the tutorial with");
  }
}

// ---- Scene flow ----

void GameManager::MakeSceneActive(engine::Scene* scene) {
  if (scene) engine::Application::Current().Scenes().SetActiveScene(scene);
}

// Starts the unload without waiting for it. Null and scenes that are not loaded are skipped, so
// callers can pass both scene fields without knowing which one is open.
void GameManager::StartUnload(engine::Scene* scene) {
  if (scene && scene->IsLoaded()) engine::Application::Current().Scenes().UnloadSceneAsync(scene);
}

// Loads a scene behind the loading view and returns it, or nullptr when the load cannot be
// started. The view stays up afterwards, and fading it out is left to the callers. The name is
// taken by value because the coroutine runs on after the caller's argument may be gone.
engine::Task<engine::Scene*> GameManager::LoadSceneAsync(std::string sceneName) {
  engine::Log::Info("Starting async load of scene: {0}", sceneName);
  if (progressBar) progressBar->SetFillAmount(0.0f);
  co_await FadeInLoadingView();
  auto& scenes = engine::Application::Current().Scenes();
  auto operation = scenes.LoadSceneAsync(sceneName);
  if (!operation) co_return nullptr;
  // Holds the new scene back until the bar has run to its end, so the loop below waits for 0.9 and
  // IsDone is awaited only after activation is allowed again.
  operation->SetAllowSceneActivation(false);
  while (operation->Progress() < 0.9f) {
    if (progressBar) progressBar->SetFillAmount(operation->Progress());
    co_await engine::NextFrame();
  }
  float elapsed = 0.0f;
  while (elapsed < kProgressTailSeconds) {
    elapsed += engine::Time::DeltaTime();
    // Halfway through the tail, at 0.25 seconds, the bar stands at 0.9 + 0.1 * 0.5 = 0.95; the min
    // keeps a last frame that overshoots at 1.
    if (progressBar) progressBar->SetFillAmount(0.9f + 0.1f * std::min(1.0f, elapsed / kProgressTailSeconds));
    co_await engine::NextFrame();
  }
  operation->SetAllowSceneActivation(true);
  auto loaded = [operation] { return operation->IsDone(); };
  co_await engine::WaitUntil(loaded);
  co_return scenes.GetSceneByName(sceneName);
}

engine::Task<void> GameManager::FadeInLoadingView() {
  if (loadingScreenUI) loadingScreenUI->SetActive(true);
  if (engine::CanvasGroup* group = fadeCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    engine::DOFade(*group, 1.0f, kFadeSeconds);
  }
  // Waits for a fixed time and not for the tween, so the flow takes equally long without a canvas
  // group.
  co_await engine::Delay(kFadeSeconds);
}

engine::Task<void> GameManager::FadeOutLoadingView() {
  if (engine::CanvasGroup* group = fadeCanvasGroup.Get()) {
    engine::DOFade(*group, 0.0f, kFadeSeconds);
  }
  co_await engine::Delay(kFadeSeconds);
  // Hidden only after the delay, as hiding it sooner would cut the fade short.
  if (loadingScreenUI) loadingScreenUI->SetActive(false);
}

// Claims the one transition slot. A caller that gets true must set up a FlagGuard, or every later
// scene load would be dropped.
bool GameManager::BeginTransition(const char* what) {
  if (transitionRunning_) {
    engine::Log::Warning("A scene load is already running; the {0} load is dropped", what);
    return false;
  }
  transitionRunning_ = true;
  return true;
}

engine::Task<void> GameManager::LoadMenu() {
  if (!BeginTransition("menu")) co_return;
  FlagGuard guard{transitionRunning_};
  co_await OpenMenuScene();
}

// Expects the caller to hold the transition slot and does not claim it, because the level flow
// falls back to the menu while it still holds the slot.
engine::Task<void> GameManager::OpenMenuScene() {
  auto& scenes = engine::Application::Current().Scenes();
  auto loaded = scenes.LoadedScenes();
  // The first loaded scene serves as the active one until the new menu has arrived.
  if (!loaded.empty()) MakeSceneActive(loaded.front());
  StartUnload(menuScene);
  StartUnload(levelScene);
  // When the load cannot be started this becomes nullptr; the active scene then stays as it is and
  // the loading view still fades out.
  menuScene = co_await LoadSceneAsync("Menu");
  MakeSceneActive(menuScene);
  FadeOutLoadingView().Forget();
}

// Unlike the overload that takes an asset, starts no level and leaves the loading view up; both
// are left to the caller.
engine::Task<LevelController*> GameManager::LoadLevel() {
  if (!BeginTransition("level")) co_return nullptr;
  FlagGuard guard{transitionRunning_};
  co_return co_await OpenLevelScene();
}

engine::Task<LevelController*> GameManager::OpenLevelScene() {
  StartUnload(menuScene);
  StartUnload(levelScene);
  auto& scenes = engine::Application::Current().Scenes();
  auto loaded = scenes.LoadedScenes();
  if (!loaded.empty()) MakeSceneActive(loaded.front());
  levelScene = co_await LoadSceneAsync("Level");
  MakeSceneActive(levelScene);
  LevelController* controller = nullptr;
  ServiceLocator::GetService(controller);
  co_return controller;
}

engine::Task<void> GameManager::LoadLevel(LevelAsset* asset) {
  if (!BeginTransition("level")) co_return;
  LevelController* controller = nullptr;
  {
    // The guard's block ends before StartLevel is called, so the slot is free by then and a scene
    // load asked for from the level is not dropped.
    FlagGuard guard{transitionRunning_};
    controller = co_await OpenLevelScene();
    if (!controller) {
      engine::Log::Error("The level scene has no level controller; returning to the menu");
      // Called directly, since LoadMenu would find the slot taken by this very flow and drop the
      // load.
      co_await OpenMenuScene();
      co_return;
    }
  }
  controller->StartLevel(asset).Forget();
  FadeOutLoadingView().Forget();
}

// ---- Levels ----

std::vector<IHasInfo*> GameManager::GetLevelWinRewards(const LevelController& sourceLevel) const {
  LevelAsset* asset = sourceLevel.Asset();
  if (!asset) return {};
  int32_t count = 0;
  // A level missing from the map leaves the count at 0. Ask before the win is counted: with the
  // count already at 1, a first win would get the repeated rewards.
  gameState.numLevelsCompleted.TryGetValue(asset, count);
  return count > 0 ? asset->RepeatedWinRewards() : asset->FirstWinRewards();
}

LevelAsset* GameManager::GetNextLevel() const {
  if (!settings || settings->levels.empty()) return nullptr;
  for (LevelAsset* level : settings->levels) {
    int32_t count = 0;
    // A stored count of 0 or less is treated as not completed: with counts of 2, 0 and 1 the
    // second level is next. When all are completed, the last one is offered again.
    if (!gameState.numLevelsCompleted.TryGetValue(level, count) || count <= 0) return level;
  }
  return settings->levels.back();
}

// ---- Save and load ----

engine::Task<SaveData> GameManager::LoadSaveData() {
  const std::string path = SaveFilePath();
  if (path.empty()) co_return SaveData{};  // no folder to keep a save in: every start is a first one
  // Something other than a file in the save's place (a folder, say) cannot be read: it is not missing.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() != std::filesystem::file_type::not_found) {
    if (error) throw engine::IoError("Could not look at '" + path + "': " + error.message());
    if (!std::filesystem::is_regular_file(status)) throw engine::IoError("'" + path + "' is not a file");
  }
  // A file that was read but holds no save is named in the failure, with the place where it went wrong.
  std::optional<SaveData> data;
  try {
    Brackenkit::ReadWriteHelper helper;
    data = co_await helper.ReadAsync<SaveData>(path);
  } catch (const SaveDataError& bad) {
    throw SaveDataError("The save file '" + path + "' does not hold a save: " + bad.what());
  } catch (const engine::Json::exception& bad) {
    throw SaveDataError("The save file '" + path + "' is not JSON: " + ParseProblem(bad));
  }
  co_return data ? *data : SaveData{};
}

void GameManager::Apply(const SaveData& data) {
  // Everything is worked out first and then applied, so a load never leaves half a state behind.
  OrderedMap<LevelAsset*, int32_t> completed;
  OrderedSet<JokerAsset*> jokers;
  if (settings) {
    for (const auto& [name, count] : data.numLevelsCompleted) {
      const std::string& levelName = name;  // a lambda may not capture a structured binding
      auto it = std::find_if(settings->levels.begin(), settings->levels.end(),
                             [&](const LevelAsset* level) { return level && level->Name() == levelName; });
      // A name that matches no level in the settings is left out of the state but not lost: a
      // later save merges into the file's data, where it remains.
      if (it != settings->levels.end()) completed.Set(*it, count);
    }
    // The default jokers are unlocked whatever the save holds, and come before the saved ones.
    for (JokerAsset* joker : settings->defaultJokers) jokers.Add(joker);
    for (const std::string& name : data.unlockedJokers) {
      auto it = std::find_if(settings->jokers.begin(), settings->jokers.end(),
                             [&](const JokerAsset* joker) { return joker && joker->Name() == name; });
      if (it != settings->jokers.end()) jokers.Add(*it);
    }
  }
  gameState.currency1 = data.currency1;
  gameState.numLevelsCompleted.Clear();
  for (const auto& [level, count] : completed) gameState.numLevelsCompleted.Set(level, count);
  gameState.unlockedJokers.Clear();
  for (JokerAsset* joker : jokers) gameState.unlockedJokers.Add(joker);
  gameState.vexAdConsent = data.vexAdConsent;
  gameState.vexAnalyticsConsent = data.vexAnalyticsConsent;
  gameState.onboardingLevelCompleted = data.onboardingLevelCompleted;
  // The sound switches are not part of the game state: they go straight to the sound manager, and
  // RunSave takes them from there again.
  Brackenkit::SoundManager* sound = nullptr;
  if (ServiceLocator::GetService(sound) && sound) {
    sound->SetMusicEnabled(data.musicEnabled);
    sound->SetSfxEnabled(data.sfxEnabled);
  } else {
    engine::Log::Warning("No sound manager: the saved sound switches are not applied");
  }
}

void GameManager::AddDefaultJokers() {
  if (!settings) return;
  for (JokerAsset* joker : settings->defaultJokers) gameState.unlockedJokers.Add(joker);
}

engine::Task<std::optional<SaveData>> GameManager::ReadSave() {
  std::exception_ptr failure;
  try {
    co_return co_await LoadSaveData();
  } catch (...) {
    failure = std::current_exception();
  }
  // A file that could not be read at all (permissions, a busy disk) is left alone and the failure goes
  // on to the load or save: the state keeps its values, and no save writes over what it could not read.
  if (!IsUnparseable(failure)) std::rethrow_exception(failure);
  engine::Log::Error("Loading save data failed!");
  engine::Log::Exception(failure);
  // A file that was read but holds no save must not block every later save: it is kept aside.
  KeepBadSaveAside();
  co_return std::nullopt;
}

engine::Task<void> GameManager::Load() {
  if (saveLoad_.Value()) co_return;
  saveLoad_.SetValue(true);
  std::exception_ptr failure;
  bool applied = false;
  try {
    // A file that holds no save changes nothing: the consent flags the publisher delivered and the
    // sound switches stay as they are, and so does the progress in memory.
    if (std::optional<SaveData> data = co_await ReadSave()) {
      Apply(*data);
      applied = true;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    engine::Log::Error("Loading save data failed!");
    engine::Log::Exception(failure);
  }
  // Every player owns the default jokers, whatever became of the file: without them no shop would
  // offer a joker for the rest of the session.
  if (!applied) AddDefaultJokers();
  saveLoad_.SetValue(false);
  StartRequestedSave();
}

// Adds to and overwrites what the file held but removes nothing, so levels and jokers unknown to
// the settings stay saved.
void GameManager::Merge(SaveData& data) const {
  data.currency1 = gameState.currency1;
  for (const auto& [level, count] : gameState.numLevelsCompleted)
    if (level) data.numLevelsCompleted.Set(level->Name(), count);
  for (JokerAsset* joker : gameState.unlockedJokers) {
    if (!joker) continue;
    // The names are kept in a list, so without this search each save would append every unlocked
    // joker again.
    if (std::find(data.unlockedJokers.begin(), data.unlockedJokers.end(), joker->Name()) ==
        data.unlockedJokers.end())
      data.unlockedJokers.push_back(joker->Name());
  }
  data.vexAdConsent = gameState.vexAdConsent;
  data.vexAnalyticsConsent = gameState.vexAnalyticsConsent;
  data.onboardingLevelCompleted = gameState.onboardingLevelCompleted;
}

// Returns RunSave's own task when idle. During a load or save, callers share one task: three calls
// made while a save runs lead to a single further save, and all three tasks end with it.
engine::Task<void> GameManager::Save() {
  if (!saveLoad_.Value()) return RunSave();
  saveRequested_ = true;
  if (!requestedSaveDone_) requestedSaveDone_ = std::make_shared<engine::TaskCompletionSource<void>>();
  return requestedSaveDone_->GetTask();
}

engine::Task<void> GameManager::RunSave() {
  saveLoad_.SetValue(true);
  std::exception_ptr failure;
  try {
    // Without a folder to keep it in there is no save; start-up has said so once.
    if (const std::string path = SaveFilePath(); !path.empty()) co_await MergeIntoSaveFile(path);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    engine::Log::Error("Saving failed!");
    engine::Log::Exception(failure);
  }
  saveLoad_.SetValue(false);
  StartRequestedSave();
}

engine::Task<void> GameManager::MergeIntoSaveFile(std::string path) {
  Brackenkit::SoundManager* found = nullptr;
  ServiceLocator::GetService(found);
  // Held across the read as a handle: the sound manager may be destroyed while the read runs.
  engine::Ref<Brackenkit::SoundManager> sound = found;
  std::optional<SaveData> onDisk = co_await ReadSave();
  // A bad file that could not be kept aside is still the only copy of what it holds.
  if (!onDisk && engine::Files::Exists(path))
    throw engine::IoError("The unreadable save file '" + path + "' is not written over");
  SaveData data = onDisk ? *onDisk : SaveData{};
  Merge(data);
  if (sound) {
    data.musicEnabled = sound->MusicEnabled().Value();
    data.sfxEnabled = sound->SFXEnabled().Value();
  } else {
    engine::Log::Warning("No sound manager: the sound switches are saved as they were");
  }
  Brackenkit::ReadWriteHelper helper;
  co_await helper.WriteAsync(data, engine::JsonFormatting::Indented, path);
}

void GameManager::StartRequestedSave() {
  if (!saveRequested_) return;
  // The request and its completion source are taken before RunSave begins, so a Save called during
  // the follow-up asks for another one with a task of its own.
  saveRequested_ = false;
  auto done = std::move(requestedSaveDone_);
  requestedSaveDone_.reset();
  engine::Task<void> followUp = RunSave();
  // Releases everyone who shared the queued task once the follow-up has ended.
  if (done) followUp.OnCompleted([done] { done->SetResult(); });
  followUp.Forget();
}

}  // namespace Tessmor::Glimmerfold
