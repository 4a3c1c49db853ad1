/*
 * Turns a strength into one haptic preset through a switch without a default, which is why a value
 * outside the enum plays nothing; the component overload forwards to the plain one.
 */
#include "game/rules/utils.h"

#include "engine/device/haptics.h"

namespace Tessmor::Glimmerfold {

void Utils::PlayHaptics(HapticsType type) {
  switch (type) {
    case HapticsType::Soft:
      engine::Haptics::Play(engine::HapticPreset::Soft);
      break;
    case HapticsType::Medium:
      engine::Haptics::Play(engine::HapticPreset::Medium);
      break;
    case HapticsType::Hard:
      engine::Haptics::Play(engine::HapticPreset::Heavy);
      break;
  }
}

void Utils::PlayHaptics(const engine::Component& component, HapticsType type) {
  (void)component;
  PlayHaptics(type);
}

}  // namespace Tessmor::Glimmerfold
