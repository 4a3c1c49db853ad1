/*
 * Builds a volume tween from a getter and setter, with the source passed along as its target.
 */
#include "engine/tween/audio_tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween DOFade(AudioSource& source, float endValue, float duration) {
  AudioSource* s = &source;
  return Tweens::To([s] { return s->Volume(); }, [s](float v) { s->SetVolume(v); }, endValue, duration, s);
}

}  // namespace engine
