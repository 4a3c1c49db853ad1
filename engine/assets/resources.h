#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font;
class Sprite;

// Finds the game's sprites and fonts by name and keeps them for the whole run. Sprites are PNG files in
// the content folder's "art" folder ("art/<name>.png"); fonts are TrueType files in "fonts", then in the
// system's DejaVu folder (fonts-dejavu-core). A name that cannot be found is logged once and gives
// nullptr. Main thread only.
class Resources {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";
  static constexpr const char* kDefaultBoldFont = "DejaVuSans-Bold";

  static const Sprite* LoadSprite(std::string_view name);
  // Keeps a sprite made by code under its name, so it can be loaded by name like a file; a sprite of
  // the same name already known is kept instead and returned.
  static const Sprite* AddSprite(std::unique_ptr<Sprite> sprite);

  static Font* LoadFont(std::string_view name);
  static Font* DefaultFont() { return LoadFont(kDefaultFont); }
  static Font* DefaultBoldFont() { return LoadFont(kDefaultBoldFont); }

  // Where sprites are looked for.
  static std::string ArtFolder();
};

}  // namespace engine
