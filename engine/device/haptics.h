#pragma once

#include <vector>

namespace engine {

// The strengths of haptic feedback the game asks for.
enum class HapticPreset { Soft, Medium, Heavy };

// Haptic feedback. A desktop has no vibration motor of its own: each play is recorded (so tests can see
// it) and, when a game controller is attached, rumbles it briefly.
class Haptics {
 public:
  // Plays one preset: recorded, and a short rumble of an attached controller.
  static void Play(HapticPreset preset);
  // The presets played in this application run, in order.
  static const std::vector<HapticPreset>& Played();
  static void ClearPlayed();
};

}  // namespace engine
