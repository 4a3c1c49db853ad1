#include "engine/assets/font_backend.h"

namespace engine {

FontBackend& FontBackend::Default() {
  static std::unique_ptr<FontBackend> backend = CreateTtfFontBackend();
  return *backend;
}

}  // namespace engine
