#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A data asset that cannot be loaded: a broken file, an unknown type or field, a value of the wrong kind
// or a reference that does not resolve. The message names the file and the field.
class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, std::string field, const std::string& problem)
      : std::runtime_error(Describe(file, field, problem)),
        file_(std::move(file)),
        field_(std::move(field)) {}

  // The file the asset was read from.
  const std::string& File() const { return file_; }
  // The path of the field inside the asset (for example "stages[1].requiredPoints"), or "" for the file.
  const std::string& Field() const { return field_; }

 private:
  static std::string Describe(const std::string& file, const std::string& field, const std::string& problem) {
    return field.empty() ? file + ": " + problem : file + ": field '" + field + "': " + problem;
  }

  std::string file_;
  std::string field_;
};

}  // namespace engine
