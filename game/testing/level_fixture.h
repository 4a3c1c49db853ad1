/*
 * Builds a playable level run in code, so a test needs no scene file. SetUp loads the content into
 * the database; a test then calls MakeManager, writes level assets as JSON text with
 * MakeLevelAsset, and hands one to MakeLevelController or leaves the level without its own.
 * RunToStage and Await step the harness until the run gets where the test wants it. The objects
 * made stay reachable through the fixture's pointer fields. Services live in a process-wide
 * locator, so it is cleared on both sides of a test.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/device/publisher.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level/reward_info_ui.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/shop_stage_settings.h"
#include "game/shell/game_manager.h"
#include "game/shell/level_asset.h"
#include "game/testing/test_stage.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/ui_element.h"

// The level run without the authored scene: the game's content, a bare game manager with its loading
// view, and a level controller whose views are only what the run touches, with test stages for fights
// and shops.
namespace Tessmor::Glimmerfold::testing {

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Brackenkit::ServiceLocator::Clear();
    engine::Publisher::ClearEvents();
    settings = LoadGameContent(database);
    // Registered under the same string that Unmapped() writes as its $type, so it has to happen
    // before a test loads a level asset with such a stage.
    database.RegisterRecord<IStageSettings, UnmappedStageSettings>("UnmappedStageSettings");
    // A one-object scene takes the place of the menu, enough for a run that returns there and for
    // MenuLoaded to see it.
    harness.App().Scenes().Register("Menu", [](engine::Scene&) { engine::GameObject::Create("menu"); });
  }
  void TearDown() override { Brackenkit::ServiceLocator::Clear(); }

  // The manager and the sound service; with `started`, runs until the start-up load has finished.
  GameManager* MakeManager(bool started = true) {
    {
      // The inner braces end this scope before RunUntil steps a frame, and by then the manager's
      // settings, loading view and onboarding are all set.
      engine::BuildScope build;
      engine::GameObject::Create("SoundManager")->AddComponent<Brackenkit::SoundManager>();
      auto* view = engine::GameObject::CreateUi("LoadingView");
      view->SetActive(false);
      auto* object = engine::GameObject::Create("GameManager");
      manager = object->AddComponent<GameManager>();
      manager->settings = settings;
      manager->loadingScreenUI = view;
      manager->fadeCanvasGroup = view->AddComponent<engine::CanvasGroup>();
      manager->onboardingController =
          engine::GameObject::Create("Onboarding")->AddComponent<OnboardingController>();
    }
    if (started) {
      // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
      // value. After 600 frames without a finished load the test is marked failed, but it still
      // gets the manager and goes on.
      EXPECT_TRUE(harness.RunUntil([&] { return manager->Autostart(); }, 600));
    }
    return manager;
  }

  // A level asset of the given stages (JSON array entries) and rewards (JSON arrays).
  LevelAsset* MakeLevelAsset(const std::string& name, const std::string& stages,
                             const std::string& firstWin = "[]", const std::string& repeatedWin = "[]") {
    // The arguments are pasted in unescaped, so a name must hold no quotes or backslashes and each
    // list needs its own brackets. MakeLevelAsset("A", "[" + Shop() + "]") gives the label "A
    // label", one shop stage and two empty reward lists.
    std::string text = R"({"$type": "LevelAsset", "label": ")" + name + R"( label", "stages": )" + stages +
                       R"(, "firstWinRewards": )" + firstWin + R"(, "repeatedWinRewards": )" + repeatedWin + "}";
    database.LoadTexts({{name + ".json", text}});
    return database.Find<LevelAsset>(name);
  }
  static std::string Fight() { return R"({"$type": "FightStageSettings", "requiredPoints": 10})"; }
  static std::string Shop() { return R"({"$type": "ShopStageSettings"})"; }
  // MakeLevelController maps no template to this type, so a level with this entry reaches the case
  // of a stage without a controller.
  static std::string Unmapped() { return R"({"$type": "UnmappedStageSettings"})"; }
  // A reference by name instead of an inline record: Joker("A") gives {"$type": "JokerAsset",
  // "asset": "A"}.
  static std::string Joker(const std::string& name) { return R"({"$type": "JokerAsset", "asset": ")" + name + "\"}"; }
  static std::string Level(const std::string& name) { return R"({"$type": "LevelAsset", "asset": ")" + name + "\"}"; }

  static engine::Text* MakeLabel(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::CreateUi(name, parent)->AddComponent<engine::Text>();
  }

  // A level controller with test stages for fights and shops; `authored` is its scene's own level.
  LevelController* MakeLevelController(LevelAsset* authored = nullptr) {
    // Open until the function returns, so the whole tree is wired within one build scope.
    engine::BuildScope build;
    auto* root = engine::GameObject::Create("Level");
    level = root->AddComponent<LevelController>();
    level->SetAsset(authored);
    level->poolManager = engine::GameObject::Create("Pool", root)->AddComponent<Brackenkit::PoolManager>();
    level->playerCharacterPrefab = TestCharacterTemplate();
    // The key is the settings' C++ type. Both entries make a TestStage, and only the label,
    // "Fight" or "Shop", tells a test which one the run chose.
    level->stageControllers[typeid(FightStageSettings)] = TestStageTemplate("Fight");
    level->stageControllers[typeid(ShopStageSettings)] = TestStageTemplate("Shop");

    auto* main = engine::GameObject::CreateUi("MainView", root);
    main->AddComponent<engine::Canvas>();
    level->mainView = main->AddComponent<Brackenkit::CanvasHelper>();
    auto* progress = engine::GameObject::CreateUi("Progress", main);
    level->levelProgressUIContainer = progress->GetRectTransform();
    level->stageNumberText = MakeLabel(progress, "Counter");
    level->levelProgressImageFill = engine::GameObject::CreateUi("Fill", progress)->AddComponent<engine::Image>();
    level->currency1Text = MakeLabel(main, "Currency");
    level->settingsButton = engine::GameObject::CreateUi("Settings", main)->AddComponent<Brackenkit::UiElement>();

    auto* views = engine::GameObject::CreateUi("Views", root);
    auto* win = engine::GameObject::CreateUi("WinView", views);
    winView = win->AddComponent<LevelWinView>();
    winView->continueButton = engine::GameObject::CreateUi("Continue", win)->AddComponent<Brackenkit::UiElement>();
    auto* card = engine::GameObject::CreateUi("Card", win);
    reward = card->AddComponent<RewardInfoUI>();
    reward->icon = engine::GameObject::CreateUi("Icon", card)->AddComponent<engine::Image>();
    reward->categoryText = MakeLabel(card, "Category");
    reward->labelText = MakeLabel(card, "Label");
    reward->descriptionText = MakeLabel(card, "Description");
    winView->rewardInfoUI = reward;
    // Both result views start hidden, so a test that finds one active knows the run showed it.
    win->SetActive(false);
    level->winView = winView;
    auto* failed = engine::GameObject::CreateUi("FailedView", views);
    level->failContinueButton =
        engine::GameObject::CreateUi("Continue", failed)->AddComponent<Brackenkit::UiElement>();
    failed->SetActive(false);
    level->failedView = failed;
    return level;
  }

  // Runs until the task is done.
  template <class T>
  void Await(const engine::Task<T>& task) {
    // A task still unfinished after 2000 frames is a fatal failure, but ASSERT returns only from
    // Await; the calling test goes on unless it checks for the failure itself.
    ASSERT_TRUE(harness.RunUntil([&] { return task.IsDone(); }, 2000));
  }
  // Runs until the level has made its next stage and that stage's start has ended.
  TestStage* RunToStage(int32_t index) {
    // The index alone is not enough: startEnded is set a frame into the stage's start, after it
    // has taken the player character. The stage is looked up anew on each check because the run
    // replaces it.
    bool reached = harness.RunUntil(
        [&] {
          TestStage* stage = CurrentTestStage(*level);
          return level->CurrentStageIndex() == index && stage && stage->startEnded;
        },
        600);
    // On a timeout the result may be null or a different stage.
    EXPECT_TRUE(reached) << "stage " << index;
    return CurrentTestStage(*level);
  }
  // Removes these objects and the manager, and forgets every service, so a case of a table starts afresh.
  void ResetGame(std::initializer_list<engine::GameObject*> objects) {
    for (engine::GameObject* object : objects) engine::Destroy(object);
    if (manager) engine::Destroy(&manager->GetGameObject());
    // Frames run before the services are forgotten, so clean-up that happens during them can still
    // look services up.
    harness.StepFrames(3);
    Brackenkit::ServiceLocator::Clear();
    engine::Publisher::ClearEvents();
  }
  // Calls the handler directly, so the click does not depend on the button's position or on what
  // covers it, unlike PlayDriver's simulated pointer.
  static void ClickOn(Brackenkit::UiElement* element) { element->OnPointerClick(engine::PointerEventData{}); }
  bool MenuLoaded() { return harness.App().Scenes().IsLoaded("Menu"); }
  // Reads the file again on each call, so it shows what has been written to disk, not the
  // manager's state in memory.
  engine::Json ReadSave() { return engine::ParseJson(engine::Files::ReadAllText(GameManager::SaveFilePath())); }

  // Declared first, so it is constructed before the database and destroyed after it.
  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameSettings* settings = nullptr;
  GameManager* manager = nullptr;
  LevelController* level = nullptr;
  LevelWinView* winView = nullptr;
  RewardInfoUI* reward = nullptr;
};

}  // namespace Tessmor::Glimmerfold::testing
