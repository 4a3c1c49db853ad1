/*
 * Checks that haptic plays are recorded per application run and passed on to the installed rumble
 * back end. Each Harness scope stands for one run, so leaving the scope is what triggers the
 * end-of-run behaviour under test.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/haptics.h"
#include "engine/platform/backends.h"
#include "engine/testing/harness.h"

namespace {

using engine::HapticPreset;
using engine::Haptics;

TEST(Haptics, RecordsEveryPlayInOrderPerRun) {
  {
    engine::testing::Harness h;
    EXPECT_TRUE(Haptics::Played().empty());
    Haptics::Play(HapticPreset::Soft);
    Haptics::Play(HapticPreset::Heavy);
    Haptics::Play(HapticPreset::Medium);
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticPreset>{HapticPreset::Soft, HapticPreset::Heavy, HapticPreset::Medium}));
    Haptics::ClearPlayed();
    EXPECT_TRUE(Haptics::Played().empty());
    // Left in the record on purpose, so that the next run's empty list proves a fresh start.
    Haptics::Play(HapticPreset::Soft);
  }
  engine::testing::Harness next;
  EXPECT_TRUE(Haptics::Played().empty());
}

// The engine rumbles through the back end the program installed, and lets it go when the run ends.
TEST(Haptics, RumblesThroughTheInstalledBackEnd) {
  // The back ends and the environment variable outlast this test, so both are saved here and put
  // back at the end.
  const engine::Backends original = engine::InstalledBackends();
  const char* video = std::getenv("SDL_VIDEODRIVER");
  // Copied, because the pointer from getenv may not survive the unsetenv below.
  const std::string savedVideo = video ? video : "";
  ::unsetenv("SDL_VIDEODRIVER");  // a display: a player may hold a controller
  std::vector<int> rumbles;
  int closes = 0;
  engine::Backends recording;
  recording.rumbleController = [&](float, float, int milliseconds) {
    rumbles.push_back(milliseconds);
    return true;
  };
  recording.closeControllerRumble = [&] { ++closes; };
  engine::InstallBackends(recording);
  {
    engine::testing::Harness h;
    Haptics::Play(HapticPreset::Soft);
    Haptics::Play(HapticPreset::Heavy);
    EXPECT_EQ(rumbles, (std::vector<int>{40, 90}));
    EXPECT_EQ(closes, 0);
  }
  // The close call comes with the end of the run, and only once for two plays.
  EXPECT_EQ(closes, 1);
  // The recording callbacks refer to local variables and must not stay installed after the test.
  engine::InstallBackends(original);
  if (video) ::setenv("SDL_VIDEODRIVER", savedVideo.c_str(), 1);
}

}  // namespace
