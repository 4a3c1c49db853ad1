/*
 * Synthesises short sound effects and a music loop as mono float samples, using nothing but
 * arithmetic. `SoundSynth::Make` looks a name up in the `Makers` table and runs the function found
 * there. That function creates a `Canvas` of fixed length, mixes notes and filtered noise into it
 * with `Play` and `Hiss`, and ends with `Finish`, which sets the final level and hands the samples
 * over. Noise seeds are constants and no state passes from one sound to another, so a repeated
 * call gives the same samples.
 */
#include "content/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

namespace Tessmor::Glimmerfold {
namespace {

constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, Soft };  // Soft: a rounded square (odd harmonics, falling fast)

// `phase` counts cycles, not radians, so 1.0 is one full period. The triangle begins at its lowest
// point: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1. The sine and the soft wave begin at 0.
float Oscillator(Wave wave, float phase) {
  float s = std::sin(kTau * phase);
  switch (wave) {
    case Wave::Sine:
      return s;
    case Wave::Triangle: {
      float p = phase - std::floor(phase);
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    }
    case Wave::Soft:
      return s + std::sin(3.0f * kTau * phase) / 6.0f + std::sin(5.0f * kTau * phase) / 20.0f;
  }
  return s;
}

// A small deterministic noise source, so the same sound comes out on every machine.
class Noise {
 public:
  // A state of 0 would stay 0 through all the shifts and exclusive-ors, so a zero seed is replaced
  // by 1.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to the range -1 to 1. From seed 1 the first state is 270369, which
    // gives about -0.9999.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// One note: where it starts, how long it may ring, its pitch (with an optional glide to `endFrequency`)
// and its envelope (linear attack, exponential decay, a short fade at the end against clicks).
struct Note {
  // The sounds below fill notes with designated initializers, which must follow the order of
  // declaration, so moving a field breaks those calls.
  float start = 0.0f;
  float length = 0.2f;
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // 0: no glide
  float amplitude = 0.5f;
  float attack = 0.005f;
  // Time constant in seconds: the level drops to about 37% after each such span. It must be above
  // 0, because the envelope divides by it.
  float decay = 0.1f;
  Wave wave = Wave::Sine;
};

// Samples written into a buffer; with `wrap`, anything past the end continues at the start, so a loop
// joins without a seam.
class Canvas {
 public:
  // Length is rounded to whole samples: 8 s become 176400. A wrapping canvas needs at least one
  // sample, since `Add` takes the index modulo the size.
  Canvas(float seconds, bool wrap = false)
      : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), wrap_(wrap) {}

  // Adds to what is there, so overlapping notes mix. Without `wrap`, samples past the end are
  // dropped; with it, index 178605 in a canvas of 176400 lands on 2205.
  void Add(size_t index, float value) {
    if (wrap_) index %= samples_.size();
    if (index < samples_.size()) samples_[index] += value;
  }

  void Play(const Note& note) {
    size_t begin = static_cast<size_t>(std::lround(note.start * kRate));
    size_t count = static_cast<size_t>(std::lround(note.length * kRate));
    float fade = std::min(0.01f, note.length * 0.25f);
    // The phase is summed step by step because the frequency may change during a note; multiplying
    // the current frequency by the time would bend a glide to wrong pitches. Dropping whole cycles
    // keeps the value small, so the conversion to float loses little precision.
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / kRate;
      float progress = static_cast<float>(i) / static_cast<float>(count);
      // The glide moves by equal ratios in equal times, as pitch is heard: from 1200 to 1000 Hz,
      // the halfway point is about 1095 Hz, not 1100.
      float frequency = note.endFrequency > 0.0f
                            ? note.frequency * std::pow(note.endFrequency / note.frequency, progress)
                            : note.frequency;
      // Attack and decay run from the same moment, so the decay already lowers the level during
      // the attack and the peak stays below `amplitude`.
      float envelope = std::min(1.0f, t / note.attack) * std::exp(-t / note.decay);
      envelope *= std::min(1.0f, (note.length - t) / fade);
      Add(begin + i, note.amplitude * envelope * Oscillator(note.wave, static_cast<float>(phase)));
      phase += frequency / kRate;
      phase -= std::floor(phase);
    }
  }

  // Noise through a low-pass filter whose cut-off moves from `fromHz` to `toHz`, shaped by an envelope.
  void Hiss(float start, float length, float fromHz, float toHz, float amplitude, float attack, float decay,
            uint32_t seed) {
    Noise noise(seed);
    size_t begin = static_cast<size_t>(std::lround(start * kRate));
    size_t count = static_cast<size_t>(std::lround(length * kRate));
    float low = 0.0f;
    // The fade lasts 10 ms, or a quarter of the length for bursts under 40 ms: a 20 ms burst fades
    // over its last 5 ms.
    float fade = std::min(0.01f, length * 0.25f);
    for (size_t i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / kRate;
      float progress = static_cast<float>(i) / static_cast<float>(count);
      // Both cut-offs must be above 0, as the sweep works by their ratio.
      float cutoff = fromHz * std::pow(toHz / fromHz, progress);
      // Share of the gap to the new noise value that the filter closes in one sample. At 6000 Hz
      // it is about 0.82, at 600 Hz about 0.16, so a falling cut-off makes the noise both duller
      // and quieter.
      float a = 1.0f - std::exp(-kTau * cutoff / kRate);
      low += a * (noise.Next() - low);
      float envelope =
          std::min(1.0f, t / attack) * std::exp(-t / decay) * std::min(1.0f, (length - t) / fade);
      Add(begin + i, amplitude * envelope * low);
    }
  }

  // Scales the loudest sample to `peak`.
  std::vector<float> Finish(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent canvas is left as it is, which avoids a division by zero. Because of this scaling,
    // the amplitudes inside a sound set only the balance between its parts; its overall level
    // comes from `peak`.
    if (loudest > 0.0f)
      for (float& s : samples_) s *= peak / loudest;
    // Moves the buffer out, so `Finish` has to be the last call on a canvas.
    return std::move(samples_);
  }

 private:
  std::vector<float> samples_;
  bool wrap_;
};

// Equal temperament: note 69 is 440 Hz and 12 steps double the frequency, so 81 is 880 Hz.
float Midi(int note) {
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

std::vector<float> Click() {
  Canvas c(0.05f);
  c.Hiss(0.0f, 0.02f, 6000.0f, 3000.0f, 0.6f, 0.0005f, 0.004f, 11);
  c.Play({.start = 0.0f,
          .length = 0.05f,
          .frequency = 2000.0f,
          .amplitude = 0.5f,
          .attack = 0.001f,
          .decay = 0.008f});
  return c.Finish(0.5f);
}

std::vector<float> RuneClick() {
  Canvas c(0.08f);
  c.Play({.length = 0.08f,
          .frequency = 1200.0f,
          .endFrequency = 1000.0f,
          .amplitude = 0.6f,
          .attack = 0.001f,
          .decay = 0.015f,
          .wave = Wave::Triangle});
  c.Play({.length = 0.06f, .frequency = 1800.0f, .amplitude = 0.3f, .attack = 0.001f, .decay = 0.01f});
  c.Hiss(0.0f, 0.015f, 5000.0f, 2000.0f, 0.3f, 0.0005f, 0.003f, 23);
  return c.Finish(0.55f);
}

std::vector<float> ItemSelect() {
  Canvas c(0.14f);
  c.Play({.start = 0.0f,
          .length = 0.06f,
          .frequency = Midi(81),
          .amplitude = 0.5f,
          .decay = 0.03f,
          .wave = Wave::Triangle});
  // Enters 10 ms before the first note ends, while that one is fading out, so no gap is heard
  // between them. It ends at 0.14 s, exactly the canvas length.
  c.Play({.start = 0.05f,
          .length = 0.09f,
          .frequency = Midi(88),
          .amplitude = 0.5f,
          .decay = 0.04f,
          .wave = Wave::Triangle});
  return c.Finish(0.5f);
}

std::vector<float> RuneDraw() {
  Canvas c(0.3f);
  // The attack is longer than the decay constant, so the swell peaks at 0.09 s, at about 0.28 of
  // full level, and is already sinking when the attack ends.
  c.Hiss(0.0f, 0.3f, 400.0f, 5000.0f, 1.0f, 0.12f, 0.09f, 37);
  c.Play({.start = 0.02f,
          .length = 0.25f,
          .frequency = 300.0f,
          .endFrequency = 900.0f,
          .amplitude = 0.08f,
          .attack = 0.1f,
          .decay = 0.1f});
  return c.Finish(0.5f);
}

std::vector<float> RuneEvaluate() {
  Canvas c(0.28f);
  c.Play({.length = 0.28f,
          .frequency = Midi(76),
          .endFrequency = Midi(77),
          .amplitude = 0.6f,
          .attack = 0.002f,
          .decay = 0.08f,
          .wave = Wave::Triangle});
  c.Play({.length = 0.2f, .frequency = Midi(88), .amplitude = 0.25f, .attack = 0.002f, .decay = 0.05f});
  return c.Finish(0.6f);
}

std::vector<float> Hit() {
  Canvas c(0.35f);
  c.Play({.length = 0.35f,
          .frequency = 140.0f,
          .endFrequency = 45.0f,
          .amplitude = 1.0f,
          .attack = 0.002f,
          .decay = 0.11f});
  c.Hiss(0.0f, 0.2f, 3500.0f, 600.0f, 0.9f, 0.001f, 0.05f, 41);
  return c.Finish(0.8f);
}

std::vector<float> Heal() {
  Canvas c(0.7f);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    float start = 0.07f * static_cast<float>(i);
    // Later notes are shorter by their delay, so all four end together at 0.7 s.
    c.Play({.start = start,
            .length = 0.7f - start,
            .frequency = Midi(notes[i]),
            .amplitude = 0.4f,
            .attack = 0.01f,
            .decay = 0.22f});
    // A faint octave above each note. It stops earlier: the last starts at 0.21 s, lasts 0.395 s
    // and ends at 0.605 s.
    c.Play({.start = start,
            .length = 0.5f - start * 0.5f,
            .frequency = Midi(notes[i] + 12),
            .amplitude = 0.08f,
            .attack = 0.02f,
            .decay = 0.15f});
  }
  return c.Finish(0.55f);
}

std::vector<float> Shield() {
  Canvas c(0.5f);
  // The frequencies are not whole multiples of the lowest, which gives a metallic ring instead of
  // a clear pitch. Higher partials die away faster, with decays from 0.22 down to 0.10 s; a
  // seventh entry would make the decay negative and the note grow.
  const float partials[] = {420.0f, 1090.0f, 1730.0f, 2540.0f};
  const float levels[] = {0.5f, 0.35f, 0.25f, 0.15f};
  for (int i = 0; i < 4; ++i)
    c.Play({.length = 0.5f,
            .frequency = partials[i],
            .amplitude = levels[i],
            .attack = 0.002f,
            .decay = 0.22f - 0.04f * static_cast<float>(i)});
  c.Play({.length = 0.12f,
          .frequency = 200.0f,
          .endFrequency = 150.0f,
          .amplitude = 0.5f,
          .attack = 0.002f,
          .decay = 0.04f,
          .wave = Wave::Soft});
  return c.Finish(0.6f);
}

std::vector<float> Coin() {
  Canvas c(0.4f);
  c.Play({.start = 0.0f,
          .length = 0.08f,
          .frequency = Midi(83),
          .amplitude = 0.45f,
          .attack = 0.002f,
          .decay = 0.1f,
          .wave = Wave::Soft});
  c.Play({.start = 0.07f,
          .length = 0.33f,
          .frequency = Midi(88),
          .amplitude = 0.5f,
          .attack = 0.002f,
          .decay = 0.12f,
          .wave = Wave::Soft});
  return c.Finish(0.55f);
}

std::vector<float> Purchased() {
  Canvas c(0.7f);
  const int notes[] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i)
    c.Play({.start = 0.06f * static_cast<float>(i),
            .length = 0.12f,
            .frequency = Midi(notes[i]),
            .amplitude = 0.4f,
            .attack = 0.002f,
            .decay = 0.06f,
            .wave = Wave::Soft});
  // The closing chord enters at 0.26 s, under the last quick note, which rings from 0.18 to 0.30
  // s.
  for (int note : {79, 86, 91})
    c.Play({.start = 0.26f,
            .length = 0.44f,
            .frequency = Midi(note),
            .amplitude = 0.3f,
            .attack = 0.003f,
            .decay = 0.18f});
  return c.Finish(0.6f);
}

// Four bars at 120 beats a minute (8 s): A minor, F, C, G, as a soft pad with a bass and an arpeggio.
// Notes ringing past the end continue at the start, so the loop joins without a seam.
std::vector<float> Music() {
  constexpr float kBar = 2.0f;
  Canvas c(4.0f * kBar, true);
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
  // One bass note per bar, in the same order as the rows of `chords`; change the two tables
  // together.
  const int roots[4] = {45, 41, 48, 43};
  for (int bar = 0; bar < 4; ++bar) {
    float start = kBar * static_cast<float>(bar);
    // Each pad note rings 0.6 s into the next bar, covering the 0.4 s attack of the chord that
    // follows. In the last bar that tail runs from 8.0 to 8.6 s and wraps to the start.
    for (int note : chords[bar])
      c.Play({.start = start,
              .length = kBar + 0.6f,
              .frequency = Midi(note),
              .amplitude = 0.12f,
              .attack = 0.4f,
              .decay = 2.5f,
              .wave = Wave::Triangle});
    for (int half = 0; half < 2; ++half)
      c.Play({.start = start + static_cast<float>(half),
              .length = 1.0f,
              .frequency = Midi(roots[bar]),
              .amplitude = 0.22f,
              .attack = 0.02f,
              .decay = 0.5f});
    // Positions within the bar's chord, one per quarter second, played an octave up: in the first
    // bar, step 2 picks 64 and sounds 76. Values must stay between 0 and 2.
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int step = 0; step < 8; ++step)
      c.Play({.start = start + 0.25f * static_cast<float>(step),
              .length = 0.5f,
              .frequency = Midi(chords[bar][pattern[step]] + 12),
              .amplitude = 0.1f,
              .attack = 0.005f,
              .decay = 0.15f});
  }
  return c.Finish(0.45f);
}

// A new sound needs its function and an entry here; `Names` and `Make` both read this table. It is
// built on the first call and then kept.
const std::map<std::string, std::function<std::vector<float>()>>& Makers() {
  static const std::map<std::string, std::function<std::vector<float>()>> makers = {
      {"hit", Hit},           {"heal", Heal},           {"shield", Shield},
      {"runeDraw", RuneDraw}, {"runeClick", RuneClick}, {"runeEvaluate", RuneEvaluate},
      {"coin", Coin},         {"purchased", Purchased}, {"itemSelect", ItemSelect},
      {"click", Click},       {"music", Music},
  };
  return makers;
}

}  // namespace

// The list is collected once. It comes out in alphabetical order, because the map sorts its keys.
const std::vector<std::string>& SoundSynth::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, make] : Makers()) out.push_back(name);
    return out;
  }();
  return names;
}

// Nothing is cached: each call computes the samples again, so a caller that needs them repeatedly
// should keep the result.
std::vector<float> SoundSynth::Make(const std::string& name) {
  auto it = Makers().find(name);
  return it == Makers().end() ? std::vector<float>{} : it->second();
}

}  // namespace Tessmor::Glimmerfold
