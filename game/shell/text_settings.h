#pragma once

#include <string>
#include <vector>

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

// The keyword-colouring rules that every dialogue text passes through.
class TextSettings {
 public:
  // A colour as red, green, blue and alpha, each from 0 to 1.
  struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
    bool operator==(const Color&) const = default;
  };

  // One keyword in its written forms, and how it is shown.
  struct TextSettingsItem {
    // The written forms of the keyword, tried in order.
    std::vector<std::string> sourceTextVariations;
    // Authored; no operation reads it.
    bool bold = false;
    // Whether the keyword is coloured.
    bool changeColor = false;
    Color color;
    // Authored; no operation reads it.
    std::string effect;

    void Read(engine::AssetReader& reader);
  };

  TextSettings() = default;
  explicit TextSettings(std::vector<TextSettingsItem> items) : items_(std::move(items)) {}

  // The text with its keywords coloured. A keyword counts when the source holds it anywhere; then every
  // occurrence is coloured, inside authored colours and colours that earlier items inserted too (the
  // colours nest), but never inside a tag's own text, so the markup stays well-formed.
  std::string Evaluate(const std::string& sourceText) const;

  // The colour as eight upper-case hexadecimal digits, red, green, blue and alpha (FF0000FF).
  static std::string ColorText(const Color& color);

  void Read(engine::AssetReader& reader);

 private:
  std::vector<TextSettingsItem> items_;
};

}  // namespace Tessmor::Glimmerfold
