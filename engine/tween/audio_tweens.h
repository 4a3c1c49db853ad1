#pragma once

#include "engine/tween/tween.h"

namespace engine {

class AudioSource;

// Fades an audio source's volume to `endValue`; the tween stops untouched once the source is destroyed.
Tween DOFade(AudioSource& source, float endValue, float duration);

}  // namespace engine
