#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect.h"
#include "engine/ui/image.h"
#include "engine/world/camera.h"
#include "game/play/items/pick_up_item.h"
#include "game/play/items/shop_item_slot.h"
#include "game/play/level/reward_info_ui.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/shop_stage.h"
#include "game/shell/level_asset.h"
#include "game/testing/layout_probe.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/level_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using Stages::FightStage;
using Stages::ShopStage;
using testing::LayoutProbe;

// The two screens that end a level, over the room in which it ended: only their own texts and button
// read, and no button or item of the room behind can be seen or reached by a click.
class LevelEndLayout : public testing::LevelStartTest {
 protected:
  // Starts a level of these stages (JSON array entries) and first-win rewards from the menu, and runs
  // until its first stage has started.
  void StartLevel(const std::string& name, const std::string& stages, const std::string& rewards = "[]") {
    StartToTheMenu();
    if (HasFatalFailure()) return;
    database.LoadTexts({{name + ".json", R"({"$type": "LevelAsset", "label": ")" + name + R"(", "stages": )" + stages +
                                             R"(, "defaultEnvironment": "EnvironmentSunkenGate", "firstWinRewards": )" +
                                             rewards + R"(, "repeatedWinRewards": []})"}});
    manager->LoadLevel(database.Find<LevelAsset>(name)).Forget();
    ASSERT_TRUE(harness.RunUntil(
        [&] {
          Brackenkit::ServiceLocator::GetService(level);
          return level && level->CurrentStage.Value() && !manager->loadingScreenUI->ActiveSelf();
        },
        1500));
    harness.RunFor(1.0);
  }
  static std::string Fight(int points, int damage) {
    return R"({"$type": "FightStageSettings", "requiredPoints": )" + std::to_string(points) +
           R"(, "enemyPrefab": "EnemyGateSlime", "damage": )" + std::to_string(damage) + "}";
  }

  // Every button and every pickable item of the room behind `view` is hidden under one of the view's
  // opaque plates, and a click anywhere on it reaches the view.
  void ExpectNothingOfTheRoomReads(engine::GameObject& view, const std::string& picture) {
    harness.RunFor(1.0);
    SaveScreen(picture);
    ASSERT_TRUE(view.ActiveInHierarchy());
    engine::GameObject& room = level->CurrentStage.Value()->GetGameObject();
    int checked = 0;
    auto expectUnreachable = [&](const engine::Rect& rect, const engine::GameObject& object, const std::string& what) {
      EXPECT_TRUE(LayoutProbe::HiddenByPlate(rect, &object)) << what << " at " << LayoutProbe::Show(rect) << " can be seen";
      for (glm::vec2 point : LayoutProbe::ProbePoints(rect)) {
        engine::GameObject* hit = LayoutProbe::HitAt(point);
        EXPECT_TRUE(hit && LayoutProbe::Within(hit, view))
            << "a click on " << what << " at (" << point.x << ", " << point.y << ") reaches "
            << (hit ? hit->Name() : std::string("nothing"));
      }
      ++checked;
    };
    for (Brackenkit::UiElement* button : room.GetComponentsInChildren<Brackenkit::UiElement>())
      if (button->IsActiveAndEnabled())
        expectUnreachable(LayoutProbe::Of(*button->RectTransform()), button->GetGameObject(),
                          "the room's " + button->GetGameObject().Name());
    for (PickUpItem* item : room.GetComponentsInChildren<PickUpItem>())
      if (std::optional<engine::Rect> drawn = LayoutProbe::OfWorld(item->GetGameObject()))
        expectUnreachable(*drawn, item->GetGameObject(), "the room's " + item->GetGameObject().Name());
    EXPECT_GT(checked, 0) << "the room shows nothing to check";
  }

};

// As the tutorial's level ends: its shop, left with an offer selected, and a win that brings nothing.
TEST_F(LevelEndLayout, AWinWithoutRewardsHidesTheShopBehindIt) {
  StartLevel("ShopOnly", R"([{"$type": "ShopStageSettings"}])");
  auto* shop = dynamic_cast<ShopStage*>(level->CurrentStage.Value().Get());
  ASSERT_NE(shop, nullptr);
  IVisuals* offer = shop->JokerSlots().at(0)->Visuals();
  driver.Pointer().Click(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(offer->Transform().Position())));
  harness.RunFor(0.5);
  ASSERT_TRUE(shop->buttonBuy->GetGameObject().ActiveInHierarchy());
  driver.Press(*shop->buttonContinue);
  ASSERT_TRUE(harness.RunUntil([&] { return level->winView->GetGameObject().ActiveInHierarchy(); }, 600));
  EXPECT_FALSE(level->winView->rewardInfoUI->GetGameObject().ActiveSelf());
  ExpectNothingOfTheRoomReads(level->winView->GetGameObject(), "level_complete_no_rewards.png");
}

TEST_F(LevelEndLayout, AWinWithRewardsHidesTheLastFightBehindIt) {
  StartLevel("OneFight", "[" + Fight(1, 1) + "]", R"([{"$type": "JokerAsset", "asset": "JokerStormCrown"}])");
  auto* fight = dynamic_cast<FightStage*>(level->CurrentStage.Value().Get());
  ASSERT_NE(fight, nullptr);
  ASSERT_TRUE(driver.PlayPickedHand(*fight));
  ASSERT_TRUE(harness.RunUntil([&] { return level->winView->GetGameObject().ActiveInHierarchy(); }, 900));
  EXPECT_TRUE(level->winView->rewardInfoUI->GetGameObject().ActiveInHierarchy());
  ExpectNothingOfTheRoomReads(level->winView->GetGameObject(), "level_complete_rewards.png");
}

TEST_F(LevelEndLayout, TheFailedViewHidesTheFightBehindIt) {
  StartLevel("LostFight", "[" + Fight(100000, 100000) + "]");
  auto* fight = dynamic_cast<FightStage*>(level->CurrentStage.Value().Get());
  ASSERT_NE(fight, nullptr);
  ASSERT_TRUE(driver.PlayPickedHand(*fight));
  ASSERT_TRUE(harness.RunUntil([&] { return level->failedView->ActiveInHierarchy(); }, 900));
  ExpectNothingOfTheRoomReads(*level->failedView, "level_failed.png");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
