#include <gtest/gtest.h>

#include "engine/device/haptics.h"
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
    Haptics::Play(HapticPreset::Soft);
  }
  engine::testing::Harness next;
  EXPECT_TRUE(Haptics::Played().empty());
}

}  // namespace
