#pragma once

#include <string>

namespace engine {

class AudioClip;

// Loads the game's sound clips by name from the content folder ("sounds/<name>.wav"). A clip is loaded
// once and kept for the whole run, so a plain pointer to it stays valid.
class AudioClips {
 public:
  // The clip, or nullptr (with an error logged) when the file is missing or unreadable.
  static AudioClip* Load(const std::string& name);
  // The file a clip of that name is read from.
  static std::string PathOf(const std::string& name);
};

}  // namespace engine
