/*
 * Converts between PNG bytes and RGBA pixel vectors through the stb libraries, which are compiled
 * in here as static code without their own file access. File traffic therefore goes around stb:
 * Load reads the whole file and passes it to Decode, while Save passes the result of Encode to
 * Files. No state is kept between calls.
 */
#include "engine/assets/png_codec.h"

#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "engine/io/files.h"

namespace engine {

bool PngCodec::Load(const std::string& path, Picture& picture, std::string& error) {
  if (!Files::Exists(path)) {
    error = "no file " + path;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators work on the stream buffer and do not set the stream's flags, so what shows up
  // here is a failed open.
  if (!in.good() && !in.eof()) {
    error = "cannot read " + path;
    return false;
  }
  if (!Decode(bytes, picture, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool PngCodec::Decode(const std::string& bytes, Picture& picture, std::string& error) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb expand every picture to RGBA, so `channels`, the count in the source,
  // plays no part in the size below.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                        &width, &height, &channels, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG picture";
    return false;
  }
  picture.width = width;
  picture.height = height;
  // Copied out (a 2 x 3 picture gives 24 bytes) because stb's buffer has to be released through
  // stbi_image_free.
  picture.rgba.assign(data, data + size_t(width) * size_t(height) * 4);
  stbi_image_free(data);
  return true;
}

std::string PngCodec::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
  // A buffer shorter than the size demands would be read past its end; a longer one is accepted
  // and its tail ignored.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return {};
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4)) return {};
  return out;
}

bool PngCodec::Save(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                    std::string& error) {
  std::string bytes = Encode(width, height, rgba);
  if (bytes.empty()) {
    error = "cannot encode a " + std::to_string(width) + " x " + std::to_string(height) + " picture";
    return false;
  }
  // A write failure arrives as an exception and is turned into the false-and-reason form the
  // callers expect.
  try {
    Files::WriteAllBytes(path, bytes);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace engine
