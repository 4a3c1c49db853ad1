/*
 * Serves sprites and fonts from one process-wide store, going to disk only when a name is not
 * there yet. Entries are never removed and each object sits behind a unique_ptr, so returned
 * pointers stay valid as the maps grow. A failed lookup is not stored: the next call searches the
 * disk again, and only the repeated log line is suppressed.
 */
#include "engine/assets/resources.h"

#include <map>
#include <set>

#include "engine/assets/font.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace engine {
namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

struct Store {
  // The transparent comparator lets a string_view be looked up without building a string first.
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
  std::set<std::string, std::less<>> missing;
};

Store& TheStore() {
  static Store store;
  return store;
}

// The set remembers whole messages rather than names, so a sprite that later fails for a different
// reason is logged again.
void ReportMissing(const std::string& what) {
  if (TheStore().missing.insert(what).second) Log::Warning("{0}", what);
}

}  // namespace

std::string Resources::ArtFolder() {
  return Paths::Combine({Paths::DataPath(), "art"});
}

const Sprite* Resources::LoadSprite(std::string_view name) {
  Store& store = TheStore();
  if (auto it = store.sprites.find(name); it != store.sprites.end()) return it->second.get();
  std::string path = Paths::Combine({ArtFolder(), std::string(name) + ".png"});
  PngCodec::Picture picture;
  std::string error;
  // The empty name is tested first, so no file called ".png" is tried and `error` stays empty in
  // the message.
  if (name.empty() || !PngCodec::Load(path, picture, error)) {
    ReportMissing(fmt::format("Sprite not found: {0} ({1})", name, error));
    return nullptr;
  }
  auto sprite =
      std::make_unique<Sprite>(std::string(name), picture.width, picture.height, std::move(picture.rgba));
  return store.sprites.emplace(std::string(name), std::move(sprite)).first->second.get();
}

const Sprite* Resources::AddSprite(std::unique_ptr<Sprite> sprite) {
  if (!sprite) return nullptr;
  Store& store = TheStore();
  // The null placeholder tells whether the name was free before ownership moves. If it was taken,
  // the passed sprite is destroyed on return, so callers must go on with the returned pointer.
  auto [it, added] = store.sprites.try_emplace(sprite->Name(), nullptr);
  if (added) it->second = std::move(sprite);
  return it->second.get();
}

Font* Resources::LoadFont(std::string_view name) {
  Store& store = TheStore();
  if (auto it = store.fonts.find(name); it != store.fonts.end()) return it->second.get();
  std::string file = std::string(name) + ".ttf";
  // Order matters: a font in the content folder wins over a system font of the same name.
  for (const std::string& folder :
       {Paths::Combine({Paths::DataPath(), "fonts"}), std::string(kSystemFontFolder)}) {
    std::string path = Paths::Combine({folder, file});
    if (!name.empty() && Files::Exists(path)) {
      // Only the file's existence is known here; it is opened by Font::Face, so an unusable file
      // still yields a Font.
      auto font = std::make_unique<Font>(std::string(name), path);
      return store.fonts.emplace(std::string(name), std::move(font)).first->second.get();
    }
  }
  ReportMissing(fmt::format("Font not found: {0}", name));
  return nullptr;
}

}  // namespace engine
