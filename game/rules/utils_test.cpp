/*
 * Checks both haptics overloads against the engine's record of played presets, emptied at the
 * start so that it holds this test's calls alone.
 */
#include "game/rules/utils.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/haptics.h"
#include "engine/testing/harness.h"

namespace Tessmor::Glimmerfold {
namespace {

TEST(UtilsTest, HapticStrengthsMapToThePresetsAndOtherValuesPlayNothing) {
  engine::testing::Harness harness;
  engine::Haptics::ClearPlayed();
  Utils::PlayHaptics(Utils::HapticsType::Soft);
  Utils::PlayHaptics(Utils::HapticsType::Medium);
  Utils::PlayHaptics(Utils::HapticsType::Hard);
  // The values just outside the enum, 3 above and -1 below, must leave no entry in the record.
  Utils::PlayHaptics(static_cast<Utils::HapticsType>(3));
  Utils::PlayHaptics(static_cast<Utils::HapticsType>(-1));
  auto* object = engine::GameObject::Create("Haptic");
  auto* component = &object->GetTransform();
  Utils::PlayHaptics(*component, Utils::HapticsType::Hard);
  // Comparing the whole list checks order and count too: six calls, four entries, the last from
  // the component overload.
  EXPECT_EQ(engine::Haptics::Played(),
            (std::vector<engine::HapticPreset>{engine::HapticPreset::Soft, engine::HapticPreset::Medium,
                                               engine::HapticPreset::Heavy, engine::HapticPreset::Heavy}));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
