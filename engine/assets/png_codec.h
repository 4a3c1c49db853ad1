#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads and writes PNG pictures as RGBA bytes (4 per pixel, rows from the top).
class PngCodec {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
  };

  // Decodes a PNG file; false (with the reason in `error`) when it is missing or not a picture.
  static bool Load(const std::string& path, Picture& picture, std::string& error);
  // Decodes PNG bytes held in memory.
  static bool Decode(const std::string& bytes, Picture& picture, std::string& error);
  // Encodes RGBA bytes as a PNG file; empty on failure.
  static std::string Encode(int width, int height, const std::vector<uint8_t>& rgba);
  // Encodes and writes the file, replacing it atomically; false (with the reason) on failure.
  static bool Save(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                   std::string& error);
};

}  // namespace engine
