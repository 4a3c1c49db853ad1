#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/frame_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/shop_stage.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "menu_start.h"

namespace Tessmor::Glimmerfold::testing {
namespace {

// The real game's frames drawn by the headless software renderer are the very pixels one SDL software
// renderer draws, call by call: the idle menu, the first fight waiting for the player's play, and the
// shop after it.
class StripedRendererEndToEnd : public MenuStartTest {
 protected:
  // The frame as it is now, by one SDL renderer and by the headless one of `stripes` (drawn a few
  // times, so that the stripes move to where the drawing time goes); how many bytes differ.
  size_t BytesThatDiffer(int stripes) {
    engine::UiSystem::Current().PrepareFrame();
    std::unique_ptr<engine::Renderer> single = engine::CreateSdlSoftwareRenderer(1080, 1920);
    std::unique_ptr<engine::Renderer> striped = engine::CreateSoftwareRenderer(1080, 1920, stripes);
    engine::FrameDrawer::DrawFrame(*single);
    for (int frame = 0; frame < 3; ++frame) engine::FrameDrawer::DrawFrame(*striped);
    const std::vector<uint8_t> expected = single->ReadPixels();
    const std::vector<uint8_t> actual = striped->ReadPixels();
    if (expected.size() != actual.size()) return expected.size() + actual.size();
    size_t differ = 0;
    for (size_t i = 0; i < expected.size(); ++i) differ += expected[i] != actual[i] ? 1 : 0;
    return differ;
  }

  // One stripe, the default and a count that divides the rows unevenly.
  void ExpectTheSameInStripes(int uneven) {
    EXPECT_EQ(BytesThatDiffer(1), 0u);
    EXPECT_EQ(BytesThatDiffer(engine::DefaultSoftwareStripes()), 0u);
    EXPECT_EQ(BytesThatDiffer(uneven), 0u);
  }
};

TEST_F(StripedRendererEndToEnd, TheMenuTheFirstFightAndTheShopDrawTheSameInStripes) {
  StartToTheMenu();
  {
    SCOPED_TRACE("the menu");
    ExpectTheSameInStripes(5);
  }

  PlayDriver driver(harness);
  driver.Press(*menu->playButton);
  Stages::FightStage* fight = nullptr;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        fight = PlayDriver::CurrentFight();
        return fight && PlayDriver::ReadyForPlay(*fight);
      },
      3000));
  harness.RunFor(1.0);
  {
    SCOPED_TRACE("the first fight");
    ExpectTheSameInStripes(3);
  }

  ASSERT_EQ(driver.PlayFight(*fight), Stages::FightStage::State::Won);
  FightWinView* win = fight->winView.Get();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(harness.RunUntil([&] { return win->continueButton->GetGameObject().ActiveInHierarchy(); }, 600));
  driver.Press(*win->continueButton);
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        LevelController* level = nullptr;
        Brackenkit::ServiceLocator::GetService(level);
        return level && dynamic_cast<Stages::ShopStage*>(level->CurrentStage.Value().Get());
      },
      1500));
  harness.RunFor(1.0);
  {
    SCOPED_TRACE("the shop");
    ExpectTheSameInStripes(7);
  }
}

}  // namespace
}  // namespace Tessmor::Glimmerfold::testing
