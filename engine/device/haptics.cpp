#include "engine/device/haptics.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/application.h"
#include "engine/platform/backends.h"

namespace engine {
namespace {

// The haptics of one application run: what was played, and whether a controller may be rumbled.
class HapticsDevice final : public Subsystem {
 public:
  HapticsDevice() {
    // Without a display (tests, servers) there is no player holding a controller either.
    const char* video = std::getenv("SDL_VIDEODRIVER");
    rumble_ = !(video && std::string_view(video) == "dummy");
  }
  ~HapticsDevice() override {
    const auto& close = InstalledBackends().closeControllerRumble;
    if (used_ && close) close();
  }

  void Play(HapticPreset preset) {
    played_.push_back(preset);
    const auto& rumble = InstalledBackends().rumbleController;
    if (!rumble_ || !rumble) return;
    used_ = true;
    switch (preset) {
      case HapticPreset::Soft:
        rumble(0.15f, 0.3f, 40);
        break;
      case HapticPreset::Medium:
        rumble(0.4f, 0.5f, 60);
        break;
      case HapticPreset::Heavy:
        rumble(0.8f, 0.8f, 90);
        break;
    }
  }

  std::vector<HapticPreset> played_;

 private:
  bool rumble_ = false;
  bool used_ = false;
};

}  // namespace

void Haptics::Play(HapticPreset preset) {
  Application::Current().System<HapticsDevice>().Play(preset);
}

const std::vector<HapticPreset>& Haptics::Played() {
  return Application::Current().System<HapticsDevice>().played_;
}

void Haptics::ClearPlayed() {
  Application::Current().System<HapticsDevice>().played_.clear();
}

}  // namespace engine
