#pragma once

#include <cstdint>

namespace engine {
class Component;
}

namespace Tessmor::Glimmerfold {

// The game's haptic feedback: its three strengths mapped to the platform's presets.
class Utils {
 public:
  enum class HapticsType : int32_t { Soft = 0, Medium = 1, Hard = 2 };

  Utils() = delete;

  // Plays the soft, medium or heavy impact preset; any other value plays nothing.
  static void PlayHaptics(HapticsType type);
  // The same, offered on any scene component (which it ignores).
  static void PlayHaptics(const engine::Component& component, HapticsType type);
};

}  // namespace Tessmor::Glimmerfold
