#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/font_face.h"

namespace engine {

// A font file found by name (for example "DejaVuSans"), opened at each pixel size that text asks for.
// Fonts loaded through Resources live for the whole run, and so do their faces.
class Font {
 public:
  Font(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  // The face at this pixel size (at least 1), opened on first use; nullptr when the file is unusable,
  // which is logged once.
  FontFace* Face(int pixelSize);

 private:
  std::string name_;
  std::string path_;
  std::map<int, std::unique_ptr<FontFace>> faces_;
  bool failed_ = false;
};

}  // namespace engine
