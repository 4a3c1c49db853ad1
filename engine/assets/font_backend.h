#pragma once

#include <memory>
#include <string>

#include "engine/assets/font_face.h"

namespace engine {

// Opens font files at a pixel size. The game's back end reads TrueType files through SDL_ttf, which
// needs no display.
class FontBackend {
 public:
  virtual ~FontBackend() = default;
  // The face, or nullptr (with the reason in `error`) when the file cannot be used.
  virtual std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize, std::string& error) = 0;

  // The back end fonts use unless a test installs another.
  static FontBackend& Default();
};

// The SDL_ttf back end.
std::unique_ptr<FontBackend> CreateTtfFontBackend();

}  // namespace engine
