/*
 * Opens a font file once per requested pixel size and hands out the cached face, until the first
 * failed open turns the whole font off for good.
 */
#include "engine/assets/font.h"

#include <algorithm>

#include "engine/assets/font_backend.h"
#include "engine/core/log.h"

namespace engine {

FontFace* Font::Face(int pixelSize) {
  if (failed_) return nullptr;
  // Clamping comes before the lookup, so sizes 0 and -5 share the face cached under 1.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto it = faces_.find(pixelSize);
  if (it != faces_.end()) return it->second.get();
  std::string error;
  std::unique_ptr<FontFace> face = FontBackend::Default().Open(path_, pixelSize, error);
  if (!face) {
    failed_ = true;
    Log::Error("Cannot open font {0}: {1}", name_, error);
    return nullptr;
  }
  return faces_.emplace(pixelSize, std::move(face)).first->second.get();
}

}  // namespace engine
