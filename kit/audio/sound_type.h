#pragma once

#include <cstdint>

namespace Tessmor::Brackenkit {

// Which switch governs a sound, and whether it plays as music.
enum class SoundType : int32_t { SFX = 0, Music = 1 };

}  // namespace Tessmor::Brackenkit
