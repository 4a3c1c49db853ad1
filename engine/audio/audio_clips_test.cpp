/*
 * Checks loading clips by name against real files in a temporary content folder. The fixture
 * points the engine's data path there, each test writes the bytes it needs through Write, then
 * loads by name and looks at the clip or at the log.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/wav_file.h"
#include "engine/io/paths.h"
#include "engine/testing/harness.h"

namespace {

using engine::AudioClips;

class AudioClipsTest : public ::testing::Test {
 protected:
  AudioClipsTest() {
    std::filesystem::create_directories(h_.TempFolder() / "content" / "sounds");
    engine::Paths::SetDataPath((h_.TempFolder() / "content").string());
  }
  ~AudioClipsTest() override { engine::Paths::SetDataPath(original_); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(h_.TempFolder() / "content" / "sounds" / (name + ".wav"), std::ios::binary) << bytes;
  }

  // Filled before the constructor body redirects the data path, so it holds the earlier path,
  // which the destructor puts back.
  std::string original_ = engine::Paths::DataPath();
  engine::testing::Harness h_;
};

TEST_F(AudioClipsTest, LoadsAClipByNameOnceForTheRun) {
  Write("blip", engine::WavFile::Encode(std::vector<float>(441, 0.5f), 22050));
  auto* clip = AudioClips::Load("blip");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "blip");
  // 441 samples at 22050 a second last 0.02 s.
  EXPECT_FLOAT_EQ(clip->Length(), 0.02f);
  EXPECT_EQ(AudioClips::Load("blip"), clip);
}

TEST_F(AudioClipsTest, MissingOrBrokenFileLogsAndGivesNone) {
  EXPECT_EQ(AudioClips::Load("nothing"), nullptr);
  EXPECT_TRUE(h_.Logs().Contains(engine::LogLevel::Error, "Cannot load sound clip nothing"));
  Write("broken", "RIFF not really");
  EXPECT_EQ(AudioClips::Load("broken"), nullptr);
  EXPECT_TRUE(h_.Logs().Contains(engine::LogLevel::Error, "Cannot load sound clip broken"));
}

}  // namespace
