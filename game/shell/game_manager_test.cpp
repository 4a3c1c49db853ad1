/*
 * Runs the game manager end to end on a headless harness and checks its start-up, its save file,
 * its scene transitions and the services it registers. Bootstrap prepares the game content and
 * three scenes, builds the manager, and offers helpers that put a save on disk, run frames and
 * count log lines. A save meant for the start-up load must be written before the manager is built,
 * since start-up reads it. The first fixture runs its tests in this process. The second forks a
 * child for scenarios that change the environment, the resource limits or the user, and each check
 * that fails there comes back as text through a pipe.
 */
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/device/publisher.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/play/level_controller.h"
#include "game/rules/joker_asset.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/shell/game_events.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/text_dialogue_content.h"
#include "testing/game_content.h"

namespace Tessmor::Glimmerfold {
namespace {

using Brackenkit::ServiceLocator;
using engine::GameObject;

// A bootstrap of the bare minimum: the sound service, the tutorial, and the manager with a loading view.
struct Bootstrap {
  // The service locator is shared by the whole process, so it is emptied before anything
  // registers. A service left from an earlier Bootstrap would otherwise be found by this one.
  explicit Bootstrap(engine::testing::Harness::Options options = {}) : harness(options) {
    ServiceLocator::Clear();
    settings = LoadGameContent(database);
    auto& scenes = harness.App().Scenes();
    scenes.Register("Menu", [](engine::Scene&) { GameObject::Create("menu"); });
    // The controller comes with the scene, so a test that loads "Level" can look it up through the
    // service locator afterwards.
    scenes.Register("Level",
                    [](engine::Scene&) { GameObject::Create("level")->AddComponent<LevelController>(); });
    scenes.Register("EmptyLevel", [](engine::Scene&) { GameObject::Create("nothing"); });
  }
  // Runs before the members are destroyed, so the locator lets go of its entries while the harness
  // and the content database still exist.
  ~Bootstrap() { ServiceLocator::Clear(); }

  // Builds the manager and what it starts with.
  void BuildManager() {
    // The scope stays open until the function returns. It covers both the AddComponent calls and
    // the assignments to the manager's fields, so the references are in place before the build
    // ends.
    engine::BuildScope build;
    GameObject::Create("SoundManager")->AddComponent<Brackenkit::SoundManager>();
    onboarding = GameObject::Create("Onboarding")->AddComponent<OnboardingController>();
    auto* view = GameObject::CreateUi("LoadingView");
    // The view starts hidden. A test that waits for it to be inactive again after a scene load
    // therefore compares with this starting state.
    view->SetActive(false);
    auto* group = view->AddComponent<engine::CanvasGroup>();
    auto* bar = GameObject::CreateUi("Bar", view)->AddComponent<engine::Image>();
    manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->settings = settings;
    manager->loadingScreenUI = view;
    manager->fadeCanvasGroup = group;
    manager->progressBar = bar;
    manager->onboardingController = onboarding;
  }
  // Runs until the start-up load has finished; false when it never does.
  bool StartUp() {
    // Autostart stays false when a level scene was already open at start-up, so this helper would
    // use up its whole limit and return false. Tests of that case need a wait of their own.
    return harness.RunUntil([&] { return manager->Autostart(); }, 600);
  }

  static std::string BadSavePath() {
    return engine::Paths::Combine({engine::Paths::PersistentDataPath(), GameManager::kBadSaveFileName});
  }
  // Writes straight to disk without going through the manager. The text takes effect at the next
  // load: the one at start-up when this is called before the build, or an explicit Load() later.
  static void WriteSave(const std::string& text) {
    engine::Files::WriteAllText(GameManager::SaveFilePath(), text);
  }
  static std::string SaveText() { return engine::Files::ReadAllText(GameManager::SaveFilePath()); }
  // Parses what is on disk at this moment, so it shows what a save really wrote and not what the
  // manager holds in memory. The task of that save has to be finished first.
  static engine::Json ReadSave() { return engine::ParseJson(SaveText()); }
  // Runs frames until the task is done; false when it never is.
  bool Finish(const engine::Task<void>& task) {
    // The limit is larger than the one for start-up because a task may cover a whole scene
    // transition or a save that waits for another one.
    return harness.RunUntil([&] { return task.IsDone(); }, 2000);
  }
  Brackenkit::SoundManager* Sound() {
    // The result of the lookup is not checked, so the pointer starts as null for the case that no
    // sound manager is registered.
    Brackenkit::SoundManager* sound = nullptr;
    ServiceLocator::GetService(sound);
    return sound;
  }
  // How many lines of the level logged so far contain `text`.
  size_t Lines(engine::LogLevel level, const std::string& text) const {
    // Counts lines and not occurrences: a line that holds the text twice adds one. An exact count
    // lets a test tell a message given once from one that is repeated.
    size_t count = 0;
    for (const auto& line : harness.Logs().Messages(level))
      count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  // Declared first, so it is constructed before the database and destroyed after it. The
  // constructor body loads content and registers scenes, and both need the harness to be running.
  engine::testing::Harness harness;
  engine::AssetDatabase database;
  // These three pointers own nothing. The settings are set in the constructor, while the manager
  // and the onboarding controller stay null until BuildManager runs, and a second BuildManager
  // replaces both.
  GameSettings* settings = nullptr;
  GameManager* manager = nullptr;
  OnboardingController* onboarding = nullptr;
};

// GoogleTest makes a new fixture object for each test, so each one starts with an emptied service
// locator and newly loaded settings. Tests may therefore change the settings freely.
class GameManagerTest : public ::testing::Test, protected Bootstrap {
 protected:
  // Builds the manager; with `started`, runs until the start-up load has finished.
  void MakeManager(bool started = true) {
    // With `started` false no frame is run here, so the test sees what the build alone has done,
    // before the start-up load has had a frame to finish in.
    BuildManager();
    if (started) {
      EXPECT_TRUE(StartUp());
    }
  }
  // An ASSERT leaves only the function it stands in. When the task never finishes, the failure is
  // recorded and the calling test goes on with its next line.
  void Await(const engine::Task<void>& task) { ASSERT_TRUE(Finish(task)); }

  // Starts the manager with the publisher's consent given and both sound switches turned off before
  // the start-up load, so that a load that applied anything would show.
  void StartWithConsentAndSoundOff() {
    // The consent is given before the build because the manager's state is expected to hold it
    // even when the load applies nothing.
    engine::Publisher::SetConsent(true, true);
    BuildManager();
    // The switches can only be set between the build, which creates the sound manager, and
    // StartUp, which runs the load. The defaults turn both on, so a load that fell back to the
    // defaults would flip them.
    Sound()->SetMusicEnabled(false);
    Sound()->SetSfxEnabled(false);
    EXPECT_TRUE(StartUp());
  }
  // Belongs with StartWithConsentAndSoundOff: the consents and the two switches checked here are
  // the values set there, and the rest is what a state has when no save was applied.
  void ExpectTheStateBeforeTheLoad() {
    const GameState& state = manager->gameState;
    EXPECT_TRUE(state.vexAdConsent);
    EXPECT_TRUE(state.vexAnalyticsConsent);
    EXPECT_FALSE(Sound()->MusicEnabled().Value());
    EXPECT_FALSE(Sound()->SFXEnabled().Value());
    EXPECT_EQ(state.currency1, 0);
    EXPECT_TRUE(state.numLevelsCompleted.IsEmpty());
    EXPECT_FALSE(state.onboardingLevelCompleted);
    // The default jokers are every player's, bad file or not: without them no shop offers a joker.
    std::vector<JokerAsset*> unlocked(state.unlockedJokers.begin(), state.unlockedJokers.end());
    // Compared as whole lists, so the order of the default jokers counts as well as their
    // presence.
    EXPECT_EQ(unlocked, settings->defaultJokers);
  }
};

TEST_F(GameManagerTest, StartUpRegistersTheServicesOrdersTheHandsAndNumbersTheRanks) {
  MakeManager(false);
  GameManager* gm = nullptr;
  GameSettings* gs = nullptr;
  GameState* state = nullptr;
  Brackenkit::MaskOverlay* mask = nullptr;
  Brackenkit::DialogueController* dialogue = nullptr;
  GameEvents* events = nullptr;
  // Each lookup has to find the very object the fixture built. A second manager or a copied state
  // would pass a check for null but fail this comparison.
  EXPECT_TRUE(ServiceLocator::GetService(gm) && gm == manager);
  EXPECT_TRUE(ServiceLocator::GetService(gs) && gs == settings);
  EXPECT_TRUE(ServiceLocator::GetService(state) && state == &manager->gameState);
  EXPECT_TRUE(ServiceLocator::GetService(mask));
  EXPECT_TRUE(ServiceLocator::GetService(dialogue));
  ASSERT_TRUE(ServiceLocator::GetService(events) && events);
  EXPECT_EQ(events->GetGameObject().Name(), "GameEvents");
  // The object that carries the events belongs to the persistent scene and not to the scene that
  // happens to be active when the manager is built.
  EXPECT_EQ(events->GetGameObject().GetScene()->Name(), engine::SceneManager::kPersistentSceneName);
  EXPECT_EQ(engine::Application::Current().TargetFrameRate(), 60);

  const auto& hands = manager->gameState.ScoringHands();
  ASSERT_EQ(hands.size(), 9u);
  // Neighbours are compared with less-or-equal, so hands of equal score may follow each other.
  // Only a hand that scores less than the one before it fails.
  for (size_t i = 1; i < hands.size(); ++i) EXPECT_LE(hands[i - 1]->Score(), hands[i]->Score());
  EXPECT_EQ(hands.front(), settings->scoringHands.highCard);
  EXPECT_EQ(hands.back(), settings->scoringHands.straightFlush);

  auto ranks = settings->ranks.AsArray();
  ASSERT_EQ(ranks.size(), 13u);
  // The index is the position in the configured array, so the first rank gets 0 and the thirteenth
  // gets 12.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(ranks[i]->RankIndex(), i);
}

// The configured array runs from the straight flush down to the high card, the reverse of the
// ascending order that differing scores give. With all scores equal, a sort that moved equal
// elements would show up as a changed list.
TEST_F(GameManagerTest, EqualScoresKeepTheStraightFlushFirstOrder) {
  // All hands at one multiplier: the stable sort keeps the configuration's order.
  for (ScoringHandAsset* hand : settings->scoringHands.AsArray()) hand->SetMultiplier(3);
  // The multipliers have to be changed before this line, since the hands are put in order while
  // the manager is built.
  MakeManager(false);
  EXPECT_EQ(manager->gameState.ScoringHands(), settings->scoringHands.AsArray());
  EXPECT_EQ(manager->gameState.ScoringHands().front(), settings->scoringHands.straightFlush);
  EXPECT_EQ(manager->gameState.ScoringHands().back(), settings->scoringHands.highCard);
}

// Without a file the tutorial flag keeps its default of false, and that sends the player to the
// tutorial.
TEST_F(GameManagerTest, FirstStartWithoutASaveOpensTheTutorial) {
  MakeManager();
  // The extra frames leave room for a second request or a late menu load, so the count of exactly
  // 1 also shows that the start is not repeated.
  harness.StepFrames(5);
  EXPECT_TRUE(manager->Autostart());
  EXPECT_EQ(onboarding->StartRequests(), 1);
  EXPECT_FALSE(harness.App().Scenes().IsLoaded("Menu"));
}

TEST_F(GameManagerTest, ACompletedTutorialOpensTheMenu) {
  // The flag alone is enough: fields left out of the file do not make the load fail.
  WriteSave(R"({"onboardingLevelCompleted": true})");
  MakeManager();
  ASSERT_TRUE(
      harness.RunUntil([&] { return harness.App().Scenes().GetActiveScene()->Name() == "Menu"; }, 600));
  EXPECT_EQ(onboarding->StartRequests(), 0);
  // The loading view fades out and is hidden again.
  ASSERT_TRUE(harness.RunUntil([&] { return !manager->loadingScreenUI->ActiveSelf(); }, 200));
}

TEST_F(GameManagerTest, AnOpenLevelSceneKeepsTheManagerFromStartingTheGame) {
  // The level has to be open before the manager is built, because the manager decides at start-up
  // whether it should start the game.
  harness.App().Scenes().LoadScene("Level");
  MakeManager(false);
  ASSERT_TRUE(
      harness.RunUntil([&] { return !manager->SaveLoad().Value() && engine::Time::FrameCount() > 3; }, 100));
  // Three more frames after the load has ended give an unwanted autostart the chance to happen
  // before the checks.
  harness.StepFrames(3);
  EXPECT_FALSE(manager->Autostart());
  EXPECT_EQ(onboarding->StartRequests(), 0);
  EXPECT_FALSE(harness.App().Scenes().IsLoaded("Menu"));
}

TEST_F(GameManagerTest, AMissingFileLoadsTheDefaults) {
  // No save is written first, so the start-up load meets an empty folder. That is an ordinary
  // first start and not an error.
  MakeManager();
  const GameState& state = manager->gameState;
  EXPECT_EQ(state.currency1, 0);
  EXPECT_TRUE(state.numLevelsCompleted.IsEmpty());
  std::vector<JokerAsset*> unlocked(state.unlockedJokers.begin(), state.unlockedJokers.end());
  EXPECT_EQ(unlocked, settings->defaultJokers);
  Brackenkit::SoundManager* sound = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(sound) && sound);
  EXPECT_TRUE(sound->MusicEnabled().Value());
  EXPECT_TRUE(sound->SFXEnabled().Value());
  // Loading the defaults does not write them. The file first appears with an explicit save.
  EXPECT_FALSE(engine::Files::Exists(GameManager::SaveFilePath()));
}

TEST_F(GameManagerTest, ASaveWritesTheFieldsInOrderAndLoadsBack) {
  MakeManager();
  LevelAsset* first = settings->levels[0];
  manager->gameState.currency1 = 12;
  manager->gameState.numLevelsCompleted.Set(first, 2);
  // The last joker of the configuration is added on top of the defaults, so the saved list holds
  // more than a fresh state would.
  manager->gameState.unlockedJokers.Add(settings->jokers.back());
  manager->gameState.onboardingLevelCompleted = true;
  Await(manager->Save());
  std::string text = engine::Files::ReadAllText(GameManager::SaveFilePath());
  std::vector<std::string> keys;
  engine::Json saved = ReadSave();
  // The parsed object gives its keys in the order of the file, so this list shows the written
  // order and not an alphabetical one.
  for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"currency1", "numLevelsCompleted", "unlockedJokers",
                                            "musicEnabled", "sfxEnabled", "vexAdConsent",
                                            "vexAnalyticsConsent", "onboardingLevelCompleted"}));
  // Looks at the raw text because parsing would hide the layout: one field to a line, indented by
  // two spaces.
  EXPECT_NE(text.find("\n  \"currency1\": 12,\n"), std::string::npos) << text;

  // The values are wiped in memory so that the checks after the load can only pass with what came
  // from the file.
  manager->gameState.currency1 = 0;
  manager->gameState.numLevelsCompleted.Clear();
  manager->gameState.onboardingLevelCompleted = false;
  Await(manager->Load());
  EXPECT_EQ(manager->gameState.currency1, 12);
  int32_t wins = 0;
  EXPECT_TRUE(manager->gameState.numLevelsCompleted.TryGetValue(first, wins));
  EXPECT_EQ(wins, 2);
  EXPECT_TRUE(manager->gameState.unlockedJokers.Contains(settings->jokers.back()));
  EXPECT_TRUE(manager->gameState.onboardingLevelCompleted);
}

// A save reads the existing file and merges into it. A level or joker name without an asset
// survives, as for content that was taken out of the game, while an unknown field at the top level
// does not.
TEST_F(GameManagerTest, AMergeKeepsUnknownNamesAndTheirOrder) {
  std::string first = settings->levels[0]->Name();
  std::string second = settings->levels[1]->Name();
  WriteSave(R"({"numLevelsCompleted": {"RetiredLevel": 3, ")" + first +
            R"(": 1}, "unlockedJokers": ["RetiredJoker"], "extra": 1})");
  MakeManager();
  // Set in the reverse of the expected order, so the result has to come from the merge.
  // RetiredLevel keeps its place with 3, the first level is updated where it stands from 1 to 2,
  // and the second, new to the file, is appended with 4.
  manager->gameState.numLevelsCompleted.Set(settings->levels[1], 4);
  manager->gameState.numLevelsCompleted.Set(settings->levels[0], 2);
  Await(manager->Save());
  engine::Json saved = ReadSave();
  std::vector<std::pair<std::string, int>> completed;
  for (auto it = saved["numLevelsCompleted"].begin(); it != saved["numLevelsCompleted"].end(); ++it)
    completed.emplace_back(it.key(), it.value().get<int>());
  EXPECT_EQ(completed,
            (std::vector<std::pair<std::string, int>>{{"RetiredLevel", 3}, {first, 2}, {second, 4}}));
  EXPECT_EQ(saved["unlockedJokers"][0], "RetiredJoker");
  // The retired name stays in front and the default jokers follow it, hence one more than the
  // number of defaults.
  EXPECT_EQ(saved["unlockedJokers"].size(), 1 + settings->defaultJokers.size());
  EXPECT_FALSE(saved.contains("extra"));
}

TEST_F(GameManagerTest, NamesMatchExactly) {
  std::string name = settings->levels[0]->Name();
  std::string shouted = name;
  // toupper is only defined for values an unsigned char can hold, and a plain char may be
  // negative, so the cast comes first.
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Guards the test itself: if the name were already in capitals, the save would match and the
  // check below would say nothing.
  ASSERT_NE(shouted, name);
  WriteSave(R"({"numLevelsCompleted": {")" + shouted + R"(": 5}})");
  MakeManager();
  EXPECT_FALSE(manager->gameState.numLevelsCompleted.Contains(settings->levels[0]));
}

// The broken file is moved away, not copied, so the save path is free again and a later save has
// nothing unreadable to merge with.
TEST_F(GameManagerTest, AnUnreadableFileIsKeptAsideAndTheNextSaveWrites) {
  WriteSave("{ this is not json");
  StartWithConsentAndSoundOff();
  EXPECT_EQ(Lines(engine::LogLevel::Error, "Loading save data failed!"), 1u);
  ASSERT_TRUE(engine::Files::Exists(BadSavePath()));
  EXPECT_EQ(engine::Files::ReadAllText(BadSavePath()), "{ this is not json");
  // Neither the file nor the defaults are applied: the state is as it was before the load.
  ExpectTheStateBeforeTheLoad();
  manager->gameState.currency1 = 5;
  Await(manager->Save());
  EXPECT_EQ(Lines(engine::LogLevel::Error, "Saving failed!"), 0u);
  EXPECT_EQ(ReadSave()["currency1"], 5);
  // The consent and the music switch were never in a readable file. They reach the new save from
  // the running game, which shows that the failed load left them alone.
  EXPECT_EQ(ReadSave()["vexAdConsent"], true);
  EXPECT_EQ(ReadSave()["musicEnabled"], false);
}

TEST_F(GameManagerTest, AnOutOfRangeNumberIsAWrongTypeAndTheFileIsKeptAside) {
  // The first two numbers do not fit 32 bits, whose largest signed value is 2147483647, and the
  // third is not whole. The last one sits inside the level table, so nested values are held to the
  // same rule.
  for (const char* text : {R"({"currency1": 1e10})", R"({"currency1": 3000000000})", R"({"currency1": 12.9})",
                           R"({"numLevelsCompleted": {"Level1": -1e10}})"}) {
    SCOPED_TRACE(text);
    // Clears the name used by the round before. With that file still there, this round's text
    // would be kept under a numbered name and the check of the plain one would read the wrong
    // file.
    std::filesystem::remove(BadSavePath());
    // Without this the error line of an earlier round would satisfy the check for this one.
    harness.Logs().Clear();
    WriteSave(text);
    StartWithConsentAndSoundOff();
    EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "Loading save data failed!"));
    ExpectTheStateBeforeTheLoad();  // never a changed number, nor the defaults
    EXPECT_FALSE(engine::Files::Exists(GameManager::SaveFilePath()));
    ASSERT_TRUE(engine::Files::Exists(BadSavePath()));
    EXPECT_EQ(engine::Files::ReadAllText(BadSavePath()), text);
    // Each round builds a manager of its own, so the old one has to be gone before the next build
    // and its start-up load.
    engine::DestroyImmediate(&manager->GetGameObject());
  }
}

// A wrongly typed field set aside, then a truncated file on the next start: both are kept, and every
// line names the file it is about.
TEST_F(GameManagerTest, EveryUnreadableSaveIsKeptUnderANameOfItsOwn) {
  struct Case {
    std::string text;
    std::string place;  // where the load's error line says the file went wrong
    std::string keptAs;
  };
  // The suffix grows with each file kept: none, then .1, then .2. For the truncated text the third
  // line is two spaces, a quote and six letters, which makes nine characters, so the parser runs
  // out at column 10.
  const Case cases[] = {
      {R"({"currency1": 9, "unlockedJokers": "JokerLeech"})", "'unlockedJokers'", ""},
      {"{\n  \"currency1\": 9,\n  \"numLev", "line 3, column 10", ".1"},
      {R"({"numLevelsCompleted": {"Level1": true}})", "'numLevelsCompleted.Level1'", ".2"},
  };
  // Starts with no save at all, so the cases below go through explicit loads on one running
  // manager.
  MakeManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    harness.Logs().Clear();
    WriteSave(c.text);
    Await(manager->Load());
    const auto errors = harness.Logs().Messages(engine::LogLevel::Error);
    // Two lines to each failure: the general message first, then the one that names the file and
    // the place in it.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "Loading save data failed!");
    EXPECT_NE(errors[1].find("'" + GameManager::SaveFilePath() + "'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find(c.place), std::string::npos) << errors[1];
    const std::string keptAs = BadSavePath() + c.keptAs;
    EXPECT_EQ(harness.Logs().Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"The unreadable save file was kept as " + keptAs});
  }
  // Read again after the last case, so a later file that replaced an earlier one would be noticed.
  for (const Case& c : cases) EXPECT_EQ(engine::Files::ReadAllText(BadSavePath() + c.keptAs), c.text);
  EXPECT_FALSE(engine::Files::Exists(GameManager::SaveFilePath()));
}

TEST_F(GameManagerTest, AnIoErrorIsLoggedAndLeavesTheSaveAlone) {
  // A folder where the save file should be: it cannot be read, and it is not a broken save.
  const std::string path = GameManager::SaveFilePath();
  std::filesystem::create_directories(path);
  // A file in the folder makes any attempt to empty or replace the folder visible afterwards.
  engine::Files::WriteAllText(path + "/inside", "kept");
  MakeManager();
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "Loading save data failed!"));
  EXPECT_TRUE(engine::Files::IsDirectory(path));
  EXPECT_FALSE(std::filesystem::exists(BadSavePath()));

  // The state keeps its values and no save writes over what could not be read.
  manager->gameState.currency1 = 5;
  // A second load with a changed value in memory: the failed read must leave the 5 in place and
  // not fall back to the default of 0.
  Await(manager->Load());
  EXPECT_EQ(manager->gameState.currency1, 5);
  // The save has to read the old contents before it merges, and that read fails here. It ends as a
  // failed save and keeps nothing aside, since nothing was found to be malformed.
  Await(manager->Save());
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "Saving failed!"));
  EXPECT_TRUE(engine::Files::IsDirectory(path));
  EXPECT_EQ(engine::Files::ReadAllText(path + "/inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(BadSavePath()));
}

TEST_F(GameManagerTest, StaleTemporaryFilesOfTheSaveAreRemovedAtStartUp) {
  const std::string folder = engine::Paths::PersistentDataPath();
  WriteSave(R"({"currency1": 8})");
  // Left by writes that a kill interrupted (no such process runs now).
  const std::vector<std::string> stale = {"player.save.tmp-4194305-0", "player.save.tmp-4194306-17"};
  // Each name misses the pattern of a save's temporary file in its own way: another suffix,
  // letters for the number, one number where two are needed, another file name in front, or extra
  // text at the end. Only a full match may be deleted.
  const std::vector<std::string> kept = {
      "player.save.bad",          "player.save.tmp-notes",      "player.save.tmp-12",
      "other.save.tmp-4194305-0", "player.saved.tmp-4194305-0", "player.save.tmp-4194305-0.txt"};
  // The leftovers are cut off and say 1 where the real save says 8, so the value loaded below also
  // tells which file was read.
  for (const auto& name : stale) engine::Files::WriteAllText(folder + "/" + name, "{\"currency1\": 1");
  for (const auto& name : kept) engine::Files::WriteAllText(folder + "/" + name, "x");
  MakeManager();
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(engine::Files::Exists(folder + "/" + name)) << name;
  EXPECT_EQ(manager->gameState.currency1, 8);
  EXPECT_EQ(ReadSave()["currency1"], 8);
}

TEST_F(GameManagerTest, TheDialogueEvaluatorGoesWithTheManager) {
  MakeManager(false);
  Brackenkit::TextDialogueContent line;
  line.text = "Play scoring hands";
  const std::string coloured = settings->textSettings.Evaluate(line.text);
  // If the settings left this text unchanged, the last check would hold whether or not the
  // evaluator was reset.
  ASSERT_NE(coloured, line.text);
  EXPECT_EQ(Brackenkit::TextDialogueContent::Evaluator()(line), coloured);
  // The evaluator is static and outlives the manager. After this it has to be one that no longer
  // reaches into the manager and returns the text as it stands.
  engine::DestroyImmediate(&manager->GetGameObject());
  // Nothing of the destroyed manager is left behind for later dialogue lines.
  EXPECT_EQ(Brackenkit::TextDialogueContent::Evaluator()(line), line.text);
}

TEST_F(GameManagerTest, ASaveWhoseSoundManagerGoesWhileItReadsKeepsTheSavedSwitches) {
  WriteSave(R"({"musicEnabled": false, "sfxEnabled": false})");
  MakeManager();
  Brackenkit::SoundManager* sound = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(sound) && sound);
  // Makes the live switch differ from the file. A true in the final save would mean that the value
  // was taken from the sound manager that is gone.
  sound->SetMusicEnabled(true);
  auto save = manager->Save();
  // The save must still be under way here, as the test is about the sound manager vanishing
  // between the start of the save and its write.
  ASSERT_FALSE(save.IsDone());  // waiting for the file
  engine::DestroyImmediate(&sound->GetGameObject());
  Await(save);
  EXPECT_FALSE(harness.Logs().Contains(engine::LogLevel::Error, "Saving failed!"));
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "No sound manager"));
  // With no sound manager to ask, the save keeps the switches it read from the existing file.
  EXPECT_EQ(ReadSave()["musicEnabled"], false);
  EXPECT_EQ(ReadSave()["sfxEnabled"], false);
}

// The file is checked as a whole before any of it reaches the state. Here the 9 is valid and comes
// first, yet the list with the wrong type at the end keeps it from being applied.
TEST_F(GameManagerTest, AHalfAppliedLoadIsImpossible) {
  MakeManager();
  manager->gameState.currency1 = 4;
  manager->gameState.numLevelsCompleted.Set(settings->levels[0], 1);
  // A wrong type halfway through the file: nothing of it is applied, and the state keeps its values.
  WriteSave(R"({"currency1": 9, "numLevelsCompleted": {"x": 1}, "unlockedJokers": "not a list"})");
  Await(manager->Load());
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "Loading save data failed!"));
  EXPECT_EQ(manager->gameState.currency1, 4);
  EXPECT_EQ(manager->gameState.numLevelsCompleted.Count(), 1u);
  std::vector<JokerAsset*> unlocked(manager->gameState.unlockedJokers.begin(),
                                    manager->gameState.unlockedJokers.end());
  EXPECT_EQ(unlocked, settings->defaultJokers);
}

TEST_F(GameManagerTest, WithoutAFolderNoSaveIsKeptAndOneWarningSaysSo) {
  // Replaces the folder the harness set up, and has to come before the build because the start-up
  // load already asks for the path.
  engine::Paths::SetPersistentDataPath("");  // what a user without a home folder gets
  // The bare file name is relative to the working folder, where a save joined to an empty folder
  // would land. The state before the test is noted so that a file already lying there does not
  // count as a failure.
  const bool strayBefore = std::filesystem::exists(GameManager::kSaveFileName);
  MakeManager();
  EXPECT_EQ(GameManager::SaveFilePath(), "");
  constexpr const char* kNoFolder = "There is no home folder: no save is kept this session";
  EXPECT_EQ(Lines(engine::LogLevel::Warning, kNoFolder), 1u);
  EXPECT_EQ(onboarding->StartRequests(), 1);  // a first start
  manager->gameState.onboardingLevelCompleted = true;
  // Both calls end normally and log no error, and the warning from start-up is not given again.
  Await(manager->Save());
  Await(manager->Load());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(Lines(engine::LogLevel::Warning, kNoFolder), 1u);
  EXPECT_EQ(std::filesystem::exists(GameManager::kSaveFileName), strayBefore)
      << "a save in the working folder";
}

// The first save is already running when two more are asked for. Both callers get the same task
// for one follow-up save, since one write made later covers them both.
TEST_F(GameManagerTest, SavesAskedForDuringASaveLeadToExactlyOneMoreThatTheyAwait) {
  MakeManager();
  int busyStarts = 0;
  // Counts only the changes to busy, so the number is how many saves or loads really ran.
  auto sub = manager->SaveLoad().Subscribe([&](bool busy) { busyStarts += busy ? 1 : 0; });
  manager->gameState.currency1 = 1;
  auto first = manager->Save();
  // The flag is raised inside the call itself, before any frame has run. That is what lets the
  // next request see that a save is under way.
  ASSERT_TRUE(manager->SaveLoad().Value());
  manager->gameState.currency1 = 2;
  auto second = manager->Save();
  auto third = manager->Save();
  EXPECT_TRUE(second == third);
  EXPECT_FALSE(second.IsDone()) << "a follow-up save reported done before it wrote";
  Await(first);
  Await(second);
  // The follow-up wrote the state as it was when it ran.
  EXPECT_EQ(ReadSave()["currency1"], 2);
  // Waits on so that a third run would be counted too. The expected 2 are the first save and the
  // single follow-up.
  harness.StepFrames(30);
  EXPECT_EQ(busyStarts, 2);
  sub.Dispose();
}

// The two requests are treated differently: a load that comes during a save is given up, while a
// save that comes during a load is held back, so that progress is not lost.
TEST_F(GameManagerTest, ALoadDuringASaveIsDroppedAndASaveDuringALoadRunsAfterIt) {
  MakeManager();
  manager->gameState.currency1 = 3;
  auto save = manager->Save();
  auto load = manager->Load();
  // A dropped request returns a finished task, so a caller that awaits it goes straight on. The
  // state is not touched, as the 3 below shows.
  EXPECT_TRUE(load.IsDone());  // dropped at once
  Await(save);
  EXPECT_EQ(manager->gameState.currency1, 3);

  int busyStarts = 0;
  auto sub = manager->SaveLoad().Subscribe([&](bool busy) { busyStarts += busy ? 1 : 0; });
  auto loading = manager->Load();
  auto saveDuringLoad = manager->Save();
  EXPECT_FALSE(saveDuringLoad.IsDone());
  Await(loading);
  Await(saveDuringLoad);
  harness.StepFrames(10);
  // The load, then the save it held back, and nothing more.
  EXPECT_EQ(busyStarts, 2);
  sub.Dispose();
}

TEST_F(GameManagerTest, TheLoadingProgressNeverGoesDownAndReachesOne) {
  WriteSave(R"({"onboardingLevelCompleted": true})");
  MakeManager();
  std::vector<float> fills;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        // The sample is taken before the condition is tested, so the last entry belongs to the
        // very check that found the menu loaded. That is the one compared with 1 below.
        fills.push_back(manager->progressBar->FillAmount());
        return harness.App().Scenes().IsLoaded("Menu");
      },
      600));
  // Equal neighbours are allowed, since the bar may stand still for some frames. Only a step back
  // fails, and the message names where.
  for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "at frame " << i;
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

TEST_F(GameManagerTest, ASecondSceneTransitionWhileOneRunsIsDropped) {
  // Starts without a save, so the game opens the tutorial and has not loaded the menu yet. The
  // single log line counted below can then only come from the two calls here.
  MakeManager();
  auto a = manager->LoadMenu();
  auto b = manager->LoadMenu();
  EXPECT_TRUE(b.IsDone());
  Await(a);
  auto starts = 0;
  for (const auto& line : harness.Logs().Messages(engine::LogLevel::Info))
    starts += line == "Starting async load of scene: Menu" ? 1 : 0;
  EXPECT_EQ(starts, 1);

  // A double click on play loads one level.
  int levelsBefore = 0;
  auto first = manager->LoadLevel(settings->levels[0]);
  // Asks for a different level than the first call, so the asset of the controller tells which of
  // the two requests was carried out.
  auto second = manager->LoadLevel(settings->levels[1]);
  EXPECT_TRUE(second.IsDone());
  Await(first);
  for (const auto& line : harness.Logs().Messages(engine::LogLevel::Info))
    levelsBefore += line == "Starting async load of scene: Level" ? 1 : 0;
  EXPECT_EQ(levelsBefore, 1);
  LevelController* controller = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(controller) && controller);
  EXPECT_EQ(controller->Asset(), settings->levels[0]);
}

TEST_F(GameManagerTest, LoadLevelStartsTheLevelOrReturnsToTheMenuWithoutAController) {
  MakeManager();
  LevelAsset* level = settings->levels[0];
  auto load = manager->LoadLevel(level);
  Await(load);
  LevelController* controller = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(controller) && controller);
  EXPECT_EQ(controller->Asset(), level);

  // Registers the scene again under the same name, now without a controller, so the next load of a
  // level meets a scene it cannot start.
  harness.App().Scenes().Register("Level", [](engine::Scene&) { GameObject::Create("empty level"); });
  // Takes the controller of the first load out of the locator. Otherwise the second load could
  // find the old one and the case would not arise.
  ServiceLocator::RemoveService<LevelController>(nullptr);
  auto broken = manager->LoadLevel(level);
  Await(broken);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "no level controller"));
  // The player is not left in a scene that cannot be played: the same task goes on to the menu
  // before it is done.
  EXPECT_TRUE(harness.App().Scenes().IsLoaded("Menu"));
}

// The next level is the first one without a win, the last one when all are won, and null when
// there are none.
TEST_F(GameManagerTest, NextLevelAndRewards) {
  MakeManager();
  auto& levels = settings->levels;
  ASSERT_GE(levels.size(), 3u);
  auto& completed = manager->gameState.numLevelsCompleted;
  EXPECT_EQ(manager->GetNextLevel(), levels[0]);
  completed.Set(levels[0], 1);
  // An entry of 0 counts as not won, the same as no entry, so the second level comes next although
  // it is in the table.
  completed.Set(levels[1], 0);
  EXPECT_EQ(manager->GetNextLevel(), levels[1]);
  for (LevelAsset* level : levels) completed.Set(level, 1);
  EXPECT_EQ(manager->GetNextLevel(), levels.back());

  GameObject* object = GameObject::Create("level");
  auto* controller = object->AddComponent<LevelController>();
  // Gives the controller the level whose rewards are asked for. The task is held in a local and no
  // frame is run before the checks.
  auto start = controller->StartLevel(levels[2]);
  // The rewards follow the count of wins at the time of the call: at 0 the level still pays its
  // first win, and from 1 on it pays the repeated one.
  completed.Set(levels[2], 0);
  EXPECT_EQ(manager->GetLevelWinRewards(*controller), levels[2]->FirstWinRewards());
  completed.Set(levels[2], 1);
  EXPECT_EQ(manager->GetLevelWinRewards(*controller), levels[2]->RepeatedWinRewards());

  auto saved = settings->levels;
  settings->levels.clear();
  EXPECT_EQ(manager->GetNextLevel(), nullptr);
  // The list is put back for whatever still reads the settings while the fixture is taken down.
  settings->levels = saved;
}

TEST_F(GameManagerTest, GameEventsEndTheirStreamsWhenDisabled) {
  MakeManager(false);
  GameEvents* events = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(events) && events);
  int ended = 0;
  engine::DisposableBag bag;
  // The second callback runs when the stream ends. The five streams each get one such
  // subscription, so `ended` reaches 5 only if all of them end.
  events->Click().Subscribe([](ICanPickUp*) {}, [&] { ++ended; }).AddTo(bag);
  events->Drag().Subscribe([](ICanPickUp*) {}, [&] { ++ended; }).AddTo(bag);
  events->BeginDrag().Subscribe([](ICanPickUp*) {}, [&] { ++ended; }).AddTo(bag);
  events->EndDrag().Subscribe([](ICanPickUp*) {}, [&] { ++ended; }).AddTo(bag);
  events->UIClick().Subscribe([](Brackenkit::UiElement*) {}, [&] { ++ended; }).AddTo(bag);
  int clicks = 0;
  // A second subscriber to clicks without an end callback, so it counts deliveries and leaves
  // `ended` alone.
  events->Click().Subscribe([&](ICanPickUp*) { ++clicks; }).AddTo(bag);
  events->PublishClick(nullptr);
  EXPECT_EQ(clicks, 1);
  events->GetGameObject().SetActive(false);
  EXPECT_EQ(ended, 5);
  // Publishing after the end is allowed and reaches nobody, so the count stays at 1.
  events->PublishClick(nullptr);
  EXPECT_EQ(clicks, 1);
}

// ---- The save in a changed environment, each run in a child process ----

// The checks a scenario makes in a child process: each one that fails becomes a line of its report.
class ChildReport {
 public:
  // A GoogleTest failure recorded in a forked child would stay in the child's copy of memory. The
  // checks are gathered as text instead, which can be sent to the parent.
  void Expect(bool holds, const std::string& what) {
    if (!holds) text_ += what + "\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Runs scenarios of the game in a child process, so that what they change (the environment, the
// file-size limit, the user, a signal's disposition) never reaches this test process. Each test has a
// fresh folder of its own.
class GameManagerInAChildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test's name keeps tests of one run apart. A
    // folder left under the same name by an earlier process is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("glimmerfold-child-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    // A scenario may leave a folder without write permission, and then its entries could not be
    // deleted. The owner's rights are restored first, with error codes so that cleaning up never
    // throws.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
      if (entry.is_directory(ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
  }

  // "" when the child ended by itself and every check of `scenario` held; else the failed checks, and
  // how the child ended when it did not end by itself.
  static std::string RunInChild(const std::function<void(ChildReport&)>& scenario) {
    // The child writes its report to one end and the parent reads the other. Each side closes the
    // end it does not use.
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe to the child";
    // Text still buffered in stdio would be copied by the fork and could then be printed by both
    // processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return "no child process";
    if (child == 0) {
      ::close(ends[0]);
      ChildReport report;
      // An exception must not travel up into the child's copy of the test runner, which would
      // carry on as a second test process. It becomes a line of the report.
      try {
        scenario(report);
      } catch (const std::exception& failure) {
        report.Expect(false, std::string("thrown: ") + failure.what());
      }
      // Nothing is sent until the scenario has ended. A child killed midway therefore delivers no
      // checks, and only its wait status tells what happened.
      const std::string& text = report.Text();
      // A write to a pipe may take only part of the data, so the loop goes on from where the last
      // one stopped and gives up on an error.
      for (size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(ends[1], text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(ends[1]);
    // Reading goes on until the child's end is closed, and only then is the child waited for. The
    // other way round, a report larger than the pipe holds would block the child while the parent
    // waited for it. The parent's own write end has to be closed by now, or the end would never
    // come.
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
      text += std::string("the child was ended by ") + ::strsignal(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
      text += "the child ended with " + std::to_string(WEXITSTATUS(status));
    return text;
  }

  // A user id that the user database does not know.
  static uid_t Stranger() {
    // Counts up from a starting id until the lookup finds no entry, so an id that happens to be in
    // use is passed over.
    uid_t id = 54321;
    while (::getpwuid(id)) ++id;
    return id;
  }
  // Makes the child an ordinary user that the user database does not know, when it runs privileged
  // (to whom folder permissions do not apply); false when that failed.
  static bool BecomeAStrangerIfPrivileged() {
    if (::geteuid() != 0) return true;
    const uid_t id = Stranger();
    // The order matters: groups first, then the group id, then the user id. Once the user id is
    // given up, the process no longer has the right to change the other two.
    return ::setgroups(0, nullptr) == 0 && ::setgid(id) == 0 && ::setuid(id) == 0;
  }

  // Keeps the harness from setting up a temporary data folder, so the path or environment a
  // scenario chose before building its Bootstrap stays in force.
  static engine::testing::Harness::Options OwnFolders() { return {.temporaryDataFolder = false}; }

  std::filesystem::path folder;
};

TEST_F(GameManagerInAChildTest, AWritePastTheFileSizeLimitFailsAsAnyFailedSaveAndPlayGoesOn) {
  const std::filesystem::path data = folder / "data";
  const std::string problems = RunInChild([&](ChildReport& report) {
    // The default action of this signal ends the process. A save that did not deal with it would
    // kill the child, and the report would say which signal ended it.
    std::signal(SIGXFSZ, SIG_DFL);  // as a freshly started program has it
    engine::Paths::SetPersistentDataPath(data.string());
    Bootstrap game(OwnFolders());
    // Sixteen characters long, so it fits under the limit of 64 set below, while a full save with
    // its eight fields does not.
    const std::string old = R"({"currency1": 7})";
    Bootstrap::WriteSave(old);
    game.BuildManager();
    report.Expect(game.StartUp(), "the game did not start");
    game.manager->gameState.currency1 = 8;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit low = limit;
    low.rlim_cur = 64;  // below the size of a save, above the old one
    ::setrlimit(RLIMIT_FSIZE, &low);
    report.Expect(game.Finish(game.manager->Save()), "the save never ended");
    ::setrlimit(RLIMIT_FSIZE, &limit);
    report.Expect(game.Lines(engine::LogLevel::Error, "Saving failed!") == 1, "no \"Saving failed!\"");
    report.Expect(game.Lines(engine::LogLevel::Error, "File too large") == 1, "the failure is not told");
    // The two lines are the general message and the reason given by the system. The same total is
    // checked at the end to show that the later save added none.
    report.Expect(game.harness.Logs().Count(engine::LogLevel::Error) == 2, "other errors were logged");
    report.Expect(Bootstrap::SaveText() == old, "the old save was not kept");
    // The failed write must clean up after itself, as the scenario's folder would otherwise keep a
    // partial file beside the old save.
    report.Expect(engine::testing::UnfinishedWritesIn(data) == 0, "a temporary file was left");
    // Play goes on, and so do saves once there is room.
    game.harness.StepFrames(10);
    report.Expect(game.Finish(game.manager->Save()), "the next save never ended");
    report.Expect(Bootstrap::ReadSave()["currency1"] == 8, "the next save did not write");
    report.Expect(game.harness.Logs().Count(engine::LogLevel::Error) == 2, "the next save failed");
  });
  EXPECT_EQ(problems, "");
}

TEST_F(GameManagerInAChildTest, AFolderThatCannotBeMadeIsToldOnceAtStartUpAndTheGamePlays) {
  // A regular file stands where the data home should be a folder, so creating anything below it
  // fails with ENOTDIR, also for a privileged user.
  const std::filesystem::path blocker = folder / "a-file";
  engine::Files::WriteAllText(blocker.string(), "not a folder");
  const std::string problems = RunInChild([&](ChildReport& report) {
    ::setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    engine::Paths::SetDataFolderName("Studio/Game");
    Bootstrap game(OwnFolders());
    game.BuildManager();
    report.Expect(game.StartUp(), "the game did not start");
    const auto errors = game.harness.Logs().Messages(engine::LogLevel::Error);
    const std::string saveFolder = (blocker / "Studio" / "Game").string();
    // Exactly one line: the missing folder is told at start-up and not again by the load that
    // follows.
    report.Expect(errors.size() == 1, std::to_string(errors.size()) + " error lines at start-up");
    report.Expect(!errors.empty() && errors[0].find(saveFolder) != std::string::npos &&
                      errors[0].find(std::strerror(ENOTDIR)) != std::string::npos,
                  "the error line does not name the folder and the reason");
    report.Expect(game.onboarding->StartRequests() == 1, "the game did not go on to the tutorial");
    // The failed folder does not switch saving off. A later save is still tried, and it ends with
    // an error of its own.
    report.Expect(game.Finish(game.manager->Save()), "the save never ended");
    report.Expect(game.Lines(engine::LogLevel::Error, "Saving failed!") == 1, "the save did not fail");
  });
  EXPECT_EQ(problems, "");
}

TEST_F(GameManagerInAChildTest, WithoutHomeTheUserDatabaseNamesTheHomeFolderAndARelativeDataHomeIsIgnored) {
  const std::string problems = RunInChild([&](ChildReport& report) {
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    engine::Paths::SetDataFolderName("Studio/Game");
    // The expected path is worked out from the same user database. A user without an entry has no
    // home to fall back on, and the result is then an empty path.
    const passwd* user = ::getpwuid(::getuid());
    const std::string expected =
        user ? std::string(user->pw_dir) + "/.local/share/Studio/Game" : std::string();
    report.Expect(engine::Paths::LocatePersistentDataPath() == expected,
                  "without HOME: " + engine::Paths::LocatePersistentDataPath());
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    // XDG_DATA_HOME counts only when it is an absolute path, so a relative one gives the same
    // answer as none.
    report.Expect(engine::Paths::LocatePersistentDataPath() == expected,
                  "with a relative XDG_DATA_HOME: " + engine::Paths::LocatePersistentDataPath());
    ::setenv("HOME", (folder / "home").c_str(), 1);
    // With HOME set, it wins over the user database, and the relative XDG_DATA_HOME from the step
    // before is still set and still ignored.
    report.Expect(
        engine::Paths::LocatePersistentDataPath() == (folder / "home/.local/share/Studio/Game").string(),
        "with HOME: " + engine::Paths::LocatePersistentDataPath());
  });
  EXPECT_EQ(problems, "");
}

TEST_F(GameManagerInAChildTest, AUserWithNoHomeFolderAtAllKeepsNoSave) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only a privileged process can become a user the system does not know";
  // The process id makes the name unique, so finding it in the shared temporary folder afterwards
  // could only come from this test.
  const std::string name = "glimmerfold-no-home-" + std::to_string(::getpid());
  const std::string problems = RunInChild([&](ChildReport& report) {
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    engine::Paths::SetDataFolderName(name);
    // The working folder is changed while the process still has its rights, and the checks after
    // the child has ended look there for a stray save.
    report.Expect(::chdir(folder.c_str()) == 0 && BecomeAStrangerIfPrivileged(), "no stranger");
    report.Expect(engine::Paths::LocatePersistentDataPath().empty(), "a folder without a home");
    Bootstrap game(OwnFolders());
    game.BuildManager();
    report.Expect(game.StartUp(), "the game did not start");
    report.Expect(game.Lines(engine::LogLevel::Warning, "no save is kept this session") == 1,
                  "no warning line says so");
    // Changes the state so that the save has something new to write. It must still end normally
    // and log no error, as having no folder is not a failure.
    game.manager->gameState.onboardingLevelCompleted = true;
    report.Expect(game.Finish(game.manager->Save()), "the save never ended");
    report.Expect(game.harness.Logs().Count(engine::LogLevel::Error) == 0, "errors were logged");
  });
  EXPECT_EQ(problems, "");
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a save in the working folder";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / name))
      << "a save in a shared folder";
}

TEST_F(GameManagerInAChildTest, AnUnreadableSaveThatCannotBeKeptAsideIsNeverWrittenOver) {
  const std::filesystem::path data = folder / "data";
  std::filesystem::create_directories(data);
  // Written before the permissions are cut, since afterwards an ordinary user can no longer create
  // files in the folder.
  engine::Files::WriteAllText((data / GameManager::kSaveFileName).string(), "{ broken");
  // Without write permission the folder's entries cannot be renamed, so the broken save cannot be
  // moved aside. Reading and entering stay allowed for everyone, so the child can still open the
  // file after it has changed its user.
  std::filesystem::permissions(data,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const std::string problems = RunInChild([&](ChildReport& report) {
    // Has to come before the game is built, because a privileged process would pass over the
    // folder's permissions and the move would succeed.
    report.Expect(BecomeAStrangerIfPrivileged(), "no stranger");
    engine::Paths::SetPersistentDataPath(data.string());
    Bootstrap game(OwnFolders());
    game.BuildManager();
    report.Expect(game.StartUp(), "the game did not start");
    report.Expect(game.Lines(engine::LogLevel::Error, "Could not keep the unreadable save file aside") == 1,
                  "the failed move is not told");
    game.manager->gameState.currency1 = 3;
    report.Expect(game.Finish(game.manager->Save()), "the save never ended");
    // As the broken file is still in its place, the manager refuses the save instead of replacing
    // it, and a second line gives that reason.
    report.Expect(game.Lines(engine::LogLevel::Error, "Saving failed!") == 1, "the save did not fail");
    report.Expect(game.Lines(engine::LogLevel::Error, "is not written over") == 1, "the reason is not told");
  });
  EXPECT_EQ(problems, "");
  // Read by the parent once the child has ended, so it shows what is really left on disk.
  EXPECT_EQ(engine::Files::ReadAllText((data / GameManager::kSaveFileName).string()), "{ broken");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
