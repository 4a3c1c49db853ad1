/*
 * Turns a list of voices into a mono sample stream. SetVoices rebuilds the playing list, matching
 * old entries so their cursor and gain survive, and Render walks each cursor through its samples
 * and adds the results up. The two may run on different threads, so both touch the list under the
 * mutex.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {}

void VoiceMixer::SetVoices(const std::vector<Voice>& voices) {
  std::vector<Playing> next;
  next.reserve(voices.size());
  std::lock_guard lock(mutex_);
  for (const Voice& voice : voices) {
    // Render dereferences the samples and wraps by their count, so a null or empty buffer must not
    // get in.
    if (!voice.samples || voice.samples->empty()) continue;
    auto same = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) {
      return p.voice.sourceId == voice.sourceId && p.voice.play == voice.play;
    });
    Playing entry;
    if (same != playing_.end()) {
      entry = *same;
      entry.voice = voice;
    } else {
      entry.voice = voice;
      // Seconds become a sample index: 2.0 s at 22050 Hz starts at sample 44100.
      entry.cursor = std::max(0.0, voice.time) * voice.sampleRate;
      entry.gain = voice.volume;
    }
    next.push_back(std::move(entry));
  }
  playing_ = std::move(next);
}

void VoiceMixer::Render(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (Playing& p : playing_) {
    const std::vector<float>& samples = *p.voice.samples;
    double size = static_cast<double>(samples.size());
    // Input samples per output sample: a 22050 Hz clip at 44100 Hz output and pitch 2 gives 0.5 ×
    // 2 = 1.
    double step = static_cast<double>(p.voice.sampleRate) / outputRate_ * std::max(0.0f, p.voice.pitch);
    float target = std::clamp(p.voice.volume, 0.0f, 1.0f);
    float gainStep = (target - p.gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
      if (p.cursor >= size) {
        if (!p.voice.loop) break;
        p.cursor = std::fmod(p.cursor, size);
      }
      size_t index = static_cast<size_t>(p.cursor);
      float frac = static_cast<float>(p.cursor - static_cast<double>(index));
      float a = samples[index];
      // Past the last sample the blend goes to the first one for a loop, or to silence.
      float b = index + 1 < samples.size() ? samples[index + 1] : (p.voice.loop ? samples[0] : 0.0f);
      float gain = p.gain + gainStep * static_cast<float>(i + 1);
      out[i] += (a + (b - a) * frac) * gain;
      p.cursor += step;
    }
    p.gain = target;
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

size_t VoiceMixer::VoiceCount() {
  std::lock_guard lock(mutex_);
  return playing_.size();
}

}  // namespace engine
