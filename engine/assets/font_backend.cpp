#include "engine/assets/font_backend.h"

#include "engine/platform/backends.h"

namespace engine {
namespace {

// Stands in when the program installed no font back end: no font file can be opened.
class NoFontBackend final : public FontBackend {
 public:
  std::unique_ptr<FontFace> Open(const std::string&, int, std::string& error) override {
    error = "no font back end is installed";
    return nullptr;
  }
};

}  // namespace

FontBackend& FontBackend::Default() {
  static std::unique_ptr<FontBackend> backend = [] {
    const auto& create = InstalledBackends().createFontBackend;
    std::unique_ptr<FontBackend> made = create ? create() : nullptr;
    return made ? std::move(made) : std::make_unique<NoFontBackend>();
  }();
  return *backend;
}

}  // namespace engine
