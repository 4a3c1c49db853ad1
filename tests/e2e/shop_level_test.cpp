/*
 * Starts the whole game past its tutorial, loads a level made of a shop and a stub stage, and
 * shops there with a simulated pointer. The fixture's set-up leaves the game idle in the menu with
 * the stub stage registered, and a shared routine then does the buying, so that the headless and
 * the window test differ just in how pictures are taken. The joker is followed by its address from
 * the shop slot to the player's list and on into the next stage, which shows that the very same
 * object is handed over.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "content/scenes/level_scene.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_sim.h"
#include "engine/io/files.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "game/play/items/pick_up_item.h"
#include "game/play/items/shop_item_slot.h"
#include "game/play/level_controller.h"
#include "game/play/stages/shop_stage.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "game/rules/player.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "game/testing/test_stage.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using testing::TestStage;
using testing::UnmappedStageSettings;

// The stage after the shop: a test stage, made from its own settings type.
class AfterShopSettings : public UnmappedStageSettings {};

// Members are destroyed in reverse order, so the database goes before the harness whose app was
// started with it. The service locator is cleared at both ends of a test, because its services are
// reached through static calls and not through the fixture.
class ShopLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    // This has to be on disk before the start: with the tutorial marked as completed the game goes
    // to the menu, which the wait below relies on.
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
    std::string error;
    ASSERT_TRUE(StartGlimmerfold(harness.App(), database, error)) << error;
    Brackenkit::ServiceLocator::GetService(manager);
    ASSERT_NE(manager, nullptr);
    // A loaded menu is not enough, since the transition into it may still be running when the test
    // wants to load a level.
    ASSERT_TRUE(harness.RunUntil(
        [&] { return harness.App().Scenes().IsLoaded(kMenuSceneName) && !manager->TransitionRunning(); }, 900));
    // The type name must be registered before the level text that uses it as its "$type" is
    // loaded.
    database.RegisterRecord<IStageSettings, AfterShopSettings>("AfterShopSettings");
    scenes::SetLevelStageTemplate<AfterShopSettings>(testing::TestStageTemplate("AfterShop"));
  }
  void TearDown() override {
    // The template was set through a free function and is no member of the fixture, so it has to
    // be undone by hand.
    scenes::ResetLevelStageTemplates();
    Brackenkit::ServiceLocator::Clear();
  }

  // Needs the registration done in set-up. The asset is found by its file name without the
  // extension, and the order in "stages" gives the shop index 0 and the test stage index 1.
  LevelAsset* ShopThenTestStage() {
    database.LoadTexts({{"ShopLevel.json", R"({"$type": "LevelAsset", "label": "Shop level", "stages": [
      {"$type": "ShopStageSettings", "description": "A stall."}, {"$type": "AfterShopSettings"}],
      "firstWinRewards": [], "repeatedWinRewards": []})"}});
    return database.Find<LevelAsset>("ShopLevel");
  }

  // Gives null while no level is registered, which the wait for the shop checks on each poll.
  LevelController* Level() const {
    LevelController* level = nullptr;
    Brackenkit::ServiceLocator::GetService(level);
    return level;
  }

  // The centre of a world object on the screen, through the main camera.
  static glm::vec2 OnScreen(const engine::Transform& transform) {
    return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(transform.Position()));
  }

  // The picture source is passed as a function because it is called at two moments, before and
  // after the joker is selected. A failed ASSERT inside leaves this routine and not the calling
  // test, so the window test still closes its window.
  void BuyAJokerAndGoOn(const std::function<engine::Screenshot()>& capture, const std::string& prefix);

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameManager* manager = nullptr;
};

// Opens a level whose stages are a shop and a test stage, buys a joker there by pointer and goes on.
// Pictures are taken with `capture` and named with `prefix`.
void ShopLevel::BuyAJokerAndGoOn(const std::function<engine::Screenshot()>& capture, const std::string& prefix) {
  // The unlocked jokers are replaced before the level loads, so that the shop has just these two
  // to offer; the check for two joker slots below depends on it.
  manager->gameState.unlockedJokers.Clear();
  manager->gameState.unlockedJokers.Add(database.Find<JokerAsset>("JokerEmberFang"));
  manager->gameState.unlockedJokers.Add(database.Find<JokerAsset>("JokerGiantHeart"));
  manager->LoadLevel(ShopThenTestStage()).Forget();

  Stages::ShopStage* shop = nullptr;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        LevelController* level = Level();
        // The cast gives null for a stage of another type, so polling goes on until the shop is
        // current. The loading screen must be off as well before pictures and clicks make sense.
        shop = level ? dynamic_cast<Stages::ShopStage*>(level->CurrentStage.Value().Get()) : nullptr;
        return shop && !manager->loadingScreenUI->ActiveSelf();
      },
      1200))
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error))
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Warning));
  LevelController* level = Level();
  // Setting a known balance makes the price check exact: a joker that costs 5 must leave 15.
  level->Currency1().SetValue(20);
  harness.StepFrames(30);
  ASSERT_EQ(shop->JokerSlots().size(), 2u);
  ASSERT_EQ(shop->UpgradeSlots().size(), 2u);
  SaveScreen(prefix + ".png", capture());

  // Slot, visual and joker are taken before the purchase, because the slot leaves the shop's list
  // with it; the joker's address is compared later.
  ShopItemSlot* slot = shop->JokerSlots()[0].Get();
  auto* visual = dynamic_cast<PickUpItem*>(slot->Visuals());
  ASSERT_NE(visual, nullptr);
  auto* joker = dynamic_cast<Joker*>(visual->Owner());
  ASSERT_NE(joker, nullptr);
  engine::testing::PointerSim pointer(harness);
  pointer.Click(OnScreen(visual->GetTransform()));
  // The first click merely highlights the item. Buying takes a second click, on the buy button,
  // which must be active by then.
  ASSERT_EQ(shop->HighlightedItem(), visual) << "the click reached the joker through the camera";
  harness.RunFor(0.4);
  SaveScreen(prefix + "_selected.png", capture());

  ASSERT_TRUE(shop->buttonBuy->GetGameObject().ActiveInHierarchy());
  pointer.Click(shop->buttonBuy->GetScreenRect().Center());
  EXPECT_EQ(level->Currency1().Value(), 20 - joker->costCurrency1);
  ASSERT_EQ(level->player->Jokers().Count(), 1);
  EXPECT_EQ(level->player->Jokers()[0].get(), joker);
  EXPECT_EQ(shop->JokerSlots().size(), 1u);

  pointer.Click(shop->buttonContinue->GetScreenRect().Center());
  TestStage* next = nullptr;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        // Finding the stage is not enough: its start must have ended too, so that the checks below
        // see the level after the change of stage.
        next = testing::CurrentTestStage(*level);
        return next && next->startEnded;
      },
      600));
  EXPECT_EQ(level->CurrentStageIndex(), 1);
  ASSERT_EQ(level->player->Jokers().Count(), 1);
  EXPECT_EQ(level->player->Jokers()[0].get(), joker);
  EXPECT_EQ(level->player->Jokers()[0]->asset, joker->asset);
  // The shop gave every slot and visual back to the pool when it was cleared.
  harness.StepFrames(3);
  EXPECT_TRUE(level->poolManager->activeItems.size() <= 1u) << "only the player character stays out";
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
}

TEST_F(ShopLevel, AJokerBoughtByPointerIsThePlayersAfterTheShop) {
  BuyAJokerAndGoOn([] { return engine::Screenshot::Capture(); }, "shop");
}

// The same in a real window (skipped without a display), with pictures of the window.
TEST_F(ShopLevel, TheShopInAWindow) {
  engine::platform::WindowOptions options;
  // Half of 1080 by 1920 in both directions, so the window keeps the screen's proportions.
  options.size = glm::ivec2(540, 960);
  std::string error;
  // Set-up has already started the game here, so the window is opened on a running app. A skip
  // still goes through the tear-down.
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  BuyAJokerAndGoOn([] { return engine::Screenshot::CaptureWindow(); }, "shop_window");
  engine::platform::RequestClose(harness.App());
  harness.StepFrames(2);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
