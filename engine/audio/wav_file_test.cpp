/*
 * Checks WAVE reading and writing by round trip and against files built byte by byte. Wave
 * assembles a file from format fields and raw sample data, and puts an odd-sized chunk in front of
 * the data, so each decode that gets that far also tests chunk skipping and padding. Its declared
 * data size can be set apart from the real one to imitate a truncated file.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/wav_file.h"

namespace {

using engine::WavError;
using engine::WavFile;

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// A WAVE file of the given format around `data`, with an extra chunk before the data.
std::string Wave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                 uint32_t declaredDataSize = UINT32_MAX) {
  std::string body = "WAVEfmt ";
  Put32(body, 16);
  Put16(body, format);
  Put16(body, channels);
  Put32(body, rate);
  Put32(body, rate * channels * bits / 8);
  Put16(body, static_cast<uint16_t>(channels * bits / 8));
  Put16(body, bits);
  body += "LIST";
  // The size leaves out the padding byte, so the reader must step over 4 bytes for a declared 3.
  Put32(body, 3);
  body += "abc";
  body.push_back('\0');  // padding of the odd-sized chunk
  body += "data";
  // UINT32_MAX, the default, stands for the real size of the data.
  Put32(body, declaredDataSize == UINT32_MAX ? static_cast<uint32_t>(data.size()) : declaredDataSize);
  body += data;
  std::string file = "RIFF";
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

TEST(WavFile, EncodeThenDecodeKeepsTheSamplesToSixteenBits) {
  std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 2.0f};
  auto sound = WavFile::Decode(WavFile::Encode(samples, 22050));
  EXPECT_EQ(sound.sampleRate, 22050);
  ASSERT_EQ(sound.samples.size(), samples.size());
  // The last sample is left out since 2.0 cannot come back. The tolerance is two 16-bit steps: 1.0
  // is written as 32767 and read as 32767/32768.
  for (size_t i = 0; i + 1 < samples.size(); ++i) EXPECT_NEAR(sound.samples[i], samples[i], 1.0f / 16384.0f);
  EXPECT_NEAR(sound.samples.back(), 1.0f, 1.0f / 16384.0f);  // clamped when written
}

TEST(WavFile, ReadsOtherFormatsAndMixesChannelsDown) {
  std::string eightBitStereo = {static_cast<char>(255), static_cast<char>(128), static_cast<char>(0),
                                static_cast<char>(0)};
  auto sound = WavFile::Decode(Wave(1, 2, 8000, 8, eightBitStereo));
  ASSERT_EQ(sound.samples.size(), 2u);
  // The first frame averages 127/128 and 0; the second averages -1 and -1.
  EXPECT_NEAR(sound.samples[0], 127.0f / 256.0f, 1e-6f);
  EXPECT_NEAR(sound.samples[1], -1.0f, 1e-6f);

  std::string floats;
  float values[] = {0.25f, -0.75f};
  floats.append(reinterpret_cast<const char*>(values), sizeof values);
  sound = WavFile::Decode(Wave(3, 1, 44100, 32, floats));
  ASSERT_EQ(sound.samples.size(), 2u);
  EXPECT_FLOAT_EQ(sound.samples[1], -0.75f);

  std::string twentyFour = {0, 0, static_cast<char>(0xC0)};  // -0.5
  sound = WavFile::Decode(Wave(1, 1, 48000, 24, twentyFour));
  ASSERT_EQ(sound.samples.size(), 1u);
  EXPECT_FLOAT_EQ(sound.samples[0], -0.5f);
}

TEST(WavFile, DataCutShortKeepsTheWholeFramesPresent) {
  std::string data(7, '\0');  // three 16-bit samples and a stray byte, though 100 bytes are declared
  auto sound = WavFile::Decode(Wave(1, 1, 22050, 16, data, 100));
  EXPECT_EQ(sound.samples.size(), 3u);
}

TEST(WavFile, RejectsFilesItCannotRead) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not riff", "JUNKxxxxWAVE"},
      {"no format", "RIFF\x04\0\0\0WAVE"},
      {"compressed", Wave(2, 1, 22050, 4, "ab")},
      {"no channels", Wave(1, 0, 22050, 16, "ab")},
      {"no rate", Wave(1, 1, 0, 16, "ab")},
      {"odd bits", Wave(1, 1, 22050, 12, "ab")},
  };
  // The row's name is printed on failure, since the rows share this one line.
  for (const Case& c : cases) EXPECT_THROW(WavFile::Decode(c.bytes), WavError) << c.name;
}

}  // namespace
