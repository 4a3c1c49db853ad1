/*
 * Converts between WAVE file bytes and mono float samples. Decode walks the chunks, noting the
 * format and the data range, and touches samples only after the loop, once both are known, so the
 * two chunks may come in either order. It then turns each frame into one averaged sample through
 * SampleAt. Encode writes a fixed 44-byte header and the samples behind it.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Little-endian, lowest byte first. The cast through unsigned char stops bytes above 127 from
// being sign-extended, and the caller makes sure four bytes exist at the offset.
uint32_t Read32(std::string_view bytes, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

uint16_t Read16(std::string_view bytes, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at + i])); };
  return static_cast<uint16_t>(b(0) | (b(1) << 8));
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

// One sample of the given format at `p`, as -1 … 1.
float SampleAt(const unsigned char* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
  }
  switch (bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
    case 24: {
      // Loaded into the top three bytes so the sign bit lands in bit 31; shifting back by 8 keeps
      // the sign. Bytes 00 00 C0 give -4194304, or -0.5.
      int32_t v =
          static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                               (static_cast<uint32_t>(p[2]) << 24));
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: {
      int32_t v =
          static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
      return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
  }
}

}  // namespace

WavSound WavFile::Decode(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    throw WavError("not a RIFF WAVE file");
  int channels = 0, bits = 0;
  uint32_t rate = 0;
  bool isFloat = false, haveFormat = false;
  std::string_view data;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(at, 4);
    uint64_t size = Read32(bytes, at + 4);
    size_t body = at + 8;
    uint64_t available = bytes.size() - body;
    if (id == "fmt ") {
      if (size < 16 || available < 16) throw WavError("format chunk too short");
      uint16_t format = Read16(bytes, body);
      channels = Read16(bytes, body + 2);
      rate = Read32(bytes, body + 4);
      bits = Read16(bytes, body + 14);
      // The extensible form keeps the real format code in the first two bytes of its sub-format
      // field, at offset 24.
      if (format == 0xFFFE && size >= 26 && available >= 26) format = Read16(bytes, body + 24);  // extensible
      if (format == 3) {
        isFloat = true;
        if (bits != 32) throw WavError("float samples must be 32-bit");
      } else if (format != 1) {
        throw WavError("only PCM or float samples are supported");
      } else if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        throw WavError("unsupported sample size");
      }
      haveFormat = true;
    } else if (id == "data") {
      data = bytes.substr(body, static_cast<size_t>(std::min(size, available)));
      haveData = true;
    }
    // Ends at the last chunk or one cut short, which also keeps the next offset from running far
    // past the end.
    if (size >= available) break;
    at = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) throw WavError("no format chunk");
  if (!haveData) throw WavError("no data chunk");
  // With no channels the frame size would be 0 and the division below would fail.
  if (channels <= 0) throw WavError("no channels");
  if (rate == 0 || rate > 1000000) throw WavError("bad sample rate");

  size_t sampleBytes = static_cast<size_t>(bits / 8);
  size_t frameBytes = sampleBytes * static_cast<size_t>(channels);
  // Whole division drops a partial last frame: 7 bytes of 16-bit mono give 3 frames.
  size_t frames = data.size() / frameBytes;
  WavSound sound;
  sound.sampleRate = static_cast<int>(rate);
  sound.samples.resize(frames);
  auto* p = reinterpret_cast<const unsigned char*>(data.data());
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c) sum += SampleAt(p + f * frameBytes + c * sampleBytes, bits, isFloat);
    sound.samples[f] = sum / static_cast<float>(channels);
  }
  return sound;
}

std::string WavFile::Encode(const std::vector<float>& samples, int sampleRate) {
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out the file's first 8 bytes: 44 - 8 = 36, plus the data.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  // Bytes a second, then bytes a frame and bits a sample.
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples) {
    float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps 1.0 within int16_t, where 32768 would overflow; -1.0 becomes -32767.
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
  return out;
}

}  // namespace engine
