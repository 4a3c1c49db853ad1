#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/frame_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/play/stages/fight_stage.h"
#include "game/testing/play_driver.h"
#include "menu_start.h"

namespace Tessmor::Glimmerfold::testing {
namespace {

// The real game's frames drawn by the striped software renderer are the very pixels one SDL software
// renderer draws: the idle menu, and the first fight waiting for the player's play.
class StripedRendererEndToEnd : public MenuStartTest {
 protected:
  // The frame as it is now, by one renderer and by `stripes` (drawn a few times, so that the stripes
  // move to where the drawing time goes); how many bytes differ.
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
};

TEST_F(StripedRendererEndToEnd, TheMenuAndTheFirstFightDrawTheSameInStripes) {
  StartToTheMenu();
  EXPECT_EQ(BytesThatDiffer(engine::DefaultSoftwareStripes()), 0u);
  EXPECT_EQ(BytesThatDiffer(5), 0u);

  PlayDriver driver(harness);
  driver.Press(*menu->playButton);
  ASSERT_TRUE(harness.RunUntil(
      [] {
        Stages::FightStage* fight = PlayDriver::CurrentFight();
        return fight && PlayDriver::ReadyForPlay(*fight);
      },
      3000));
  harness.RunFor(1.0);
  EXPECT_EQ(BytesThatDiffer(engine::DefaultSoftwareStripes()), 0u);
  EXPECT_EQ(BytesThatDiffer(3), 0u);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold::testing
