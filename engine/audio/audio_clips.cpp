/*
 * Loads WAV files by clip name and keeps each decoded clip, keyed by its full path, so later loads
 * return the same object. The map owns the clips and nothing here removes them, so callers hold
 * plain pointers. Failures are not remembered: each further call tries the file and logs again.
 */
#include "engine/audio/audio_clips.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"

namespace engine {
namespace {

// Every clip loaded in this run, by file path.
std::map<std::string, std::unique_ptr<AudioClip>>& Loaded() {
  static std::map<std::string, std::unique_ptr<AudioClip>> clips;
  return clips;
}

}  // namespace

std::string AudioClips::PathOf(const std::string& name) {
  return Paths::Combine({Paths::DataPath(), "sounds", name + ".wav"});
}

AudioClip* AudioClips::Load(const std::string& name) {
  std::string path = PathOf(name);
  auto& loaded = Loaded();
  if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Cannot load sound clip {0}: no file {1}", name, path);
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  try {
    // Only a WavError is handled here; other exceptions reach the caller. The map is filled after
    // decoding, so a bad file leaves no entry.
    WavSound sound = WavFile::Decode(bytes.str());
    auto clip = std::make_unique<AudioClip>(name, std::move(sound.samples), sound.sampleRate);
    // Taken before the move below leaves `clip` empty.
    AudioClip* raw = clip.get();
    loaded.emplace(path, std::move(clip));
    return raw;
  } catch (const WavError& error) {
    Log::Error("Cannot load sound clip {0}: {1}", name, error.what());
    return nullptr;
  }
}

}  // namespace engine
