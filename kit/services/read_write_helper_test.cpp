/*
 * Writes small records through the helper, then checks the text on disk and the values read back.
 * The records bring their own JSON functions, one reader tolerant of missing keys and one strict.
 * Most tests work in the harness's temporary folder and step the harness until a task is done
 * before looking at its outcome. Failure tests build broken files, missing folders or a forced
 * write error and check how each form reports it. The last test needs no folder: it covers the
 * JSON form of Count.
 */
#include "kit/services/read_write_helper.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "engine/tasks/routines.h"
#include "engine/testing/harness.h"
#include "kit/collections/count.h"

namespace Tessmor::Brackenkit {
namespace {

// A save-like record: its fields become the keys, in declaration order.
struct Progress {
  int32_t currency1 = 0;
  std::map<std::string, int32_t> numLevelsCompleted;
  std::vector<std::string> unlockedJokers;
  bool musicEnabled = true;
  bool operator==(const Progress&) const = default;
};

// The round-trip test compares the whole text, so the order of these assignments matters: moving,
// adding or dropping one changes the expected output.
void to_json(engine::Json& json, const Progress& p) {
  json = engine::Json::object();
  json["currency1"] = p.currency1;
  json["numLevelsCompleted"] = p.numLevelsCompleted;
  json["unlockedJokers"] = p.unlockedJokers;
  json["musicEnabled"] = p.musicEnabled;
}
// Each key is looked up first, so an absent one leaves its member alone: a file holding just
// currency1 still gives musicEnabled true. A key of the wrong type makes get_to fail, which the
// failure test relies on.
void from_json(const engine::Json& json, Progress& p) {
  if (auto it = json.find("currency1"); it != json.end()) it->get_to(p.currency1);
  if (auto it = json.find("numLevelsCompleted"); it != json.end()) it->get_to(p.numLevelsCompleted);
  if (auto it = json.find("unlockedJokers"); it != json.end()) it->get_to(p.unlockedJokers);
  if (auto it = json.find("musicEnabled"); it != json.end()) it->get_to(p.musicEnabled);
}

struct Single {
  int32_t value = 0;
};
void to_json(engine::Json& json, const Single& s) {
  json = engine::Json{{"value", s.value}};
}
// Requires the key, unlike the reader for Progress.
void from_json(const engine::Json& json, Single& s) {
  json.at("value").get_to(s.value);
}

// Every field differs from its initial value (3 against 0, false against true, non-empty
// containers), so a field lost on the way out or back shows up in a comparison.
Progress Sample() {
  Progress p;
  p.currency1 = 3;
  p.numLevelsCompleted = {{"Level1", 2}};
  p.unlockedJokers = {"Joker A"};
  p.musicEnabled = false;
  return p;
}

// Binary mode keeps line ends as they are on disk, so exact text can be compared. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ReadWriteHelperTest : public ::testing::Test {
 protected:
  // Must stay above `folder`, whose initializer calls the harness: members are initialized in
  // declaration order.
  engine::testing::Harness harness;
  ReadWriteHelper helper;
  std::string folder = harness.TempFolder().string();

  // Steps the harness until the task is done or the limit of 600 is reached; running out records a
  // test failure but does not stop the test. Returning the same task lets a check be chained, even
  // on a temporary, which lives until the end of the full expression.
  template <class T>
  const engine::Task<T>& Finish(const engine::Task<T>& task) {
    EXPECT_TRUE(harness.RunUntil([&] { return task.IsDone(); }, 600));
    return task;
  }
};

TEST_F(ReadWriteHelperTest, IndentedRoundTripKeepsTextAndKeyOrder) {
  auto write = helper.WriteAsync(Sample(), engine::JsonFormatting::Indented, folder, "player.save");
  ASSERT_TRUE(Finish(write).Succeeded());
  EXPECT_TRUE(write.Result());
  EXPECT_EQ(ReadFile(harness.TempFolder() / "player.save"),
            "{\n"
            "  \"currency1\": 3,\n"
            "  \"numLevelsCompleted\": {\n"
            "    \"Level1\": 2\n"
            "  },\n"
            "  \"unlockedJokers\": [\n"
            "    \"Joker A\"\n"
            "  ],\n"
            "  \"musicEnabled\": false\n"
            "}");

  auto read = helper.ReadAsync<Progress>(folder, "player.save");
  ASSERT_TRUE(Finish(read).Succeeded());
  ASSERT_TRUE(read.Result().has_value());
  EXPECT_EQ(*read.Result(), Sample());
}

TEST_F(ReadWriteHelperTest, CompactIsTheDefaultAndOneFieldIndentsToThreeLines) {
  std::string single = engine::Paths::Combine({folder, "single.json"});
  helper.WriteSync(Single{7}, engine::JsonFormatting::Indented, single);  // one part: the whole path
  EXPECT_EQ(ReadFile(single), "{\n  \"value\": 7\n}");
  // Replaces the longer indented text with a shorter compact one, so leftovers of the old content
  // would show in the comparison.
  ASSERT_TRUE(Finish(helper.WriteAsync(Single{8}, single)).Succeeded());
  EXPECT_EQ(ReadFile(single), "{\"value\":8}");
  EXPECT_EQ(helper.ReadSync<Single>(single)->value, 8);
}

TEST_F(ReadWriteHelperTest, SerializesTheDataAsItWasAtTheCall) {
  Progress p = Sample();
  auto write = helper.WriteAsync(p, engine::JsonFormatting::None, folder, "p.json");
  // WriteAsync has already turned the record into text before returning, so the file gets 3 and
  // not 99.
  p.currency1 = 99;
  ASSERT_TRUE(Finish(write).Succeeded());
  EXPECT_EQ(helper.ReadSync<Progress>(folder, "p.json")->currency1, 3);
}

TEST_F(ReadWriteHelperTest, MissingFileReadsAsEmptyAndCreatesNothing) {
  auto read = helper.ReadAsync<Progress>(folder, "none.save");
  // Checked without stepping the harness first, because ReadAsync returns a finished task when the
  // file does not exist.
  EXPECT_TRUE(read.IsDone());  // completes at once
  EXPECT_FALSE(read.Result().has_value());
  EXPECT_FALSE(std::filesystem::exists(harness.TempFolder() / "none.save"));
  EXPECT_FALSE(helper.ReadSync<Progress>(folder, "none.save").has_value());
  EXPECT_EQ(harness.Logs().Entries().size(), 0u);
}

TEST_F(ReadWriteHelperTest, MissingKeysKeepInitialValuesAndUnknownKeysAreIgnored) {
  // The text starts with the three bytes of a UTF-8 byte-order mark, which reading must tolerate.
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the read starts.
  std::ofstream(harness.TempFolder() / "partial.json")
      << "\xEF\xBB\xBF{\"currency1\": 4, \"somethingElse\": [1, 2]}";
  auto read = helper.ReadAsync<Progress>(folder, "partial.json");
  ASSERT_TRUE(Finish(read).Succeeded());
  // Only currency1 changes; the other three fields must equal those of a fresh record, and the
  // unknown key leaves no trace.
  Progress expected;
  expected.currency1 = 4;
  EXPECT_EQ(*read.Result(), expected);
}

TEST_F(ReadWriteHelperTest, FailuresCompleteTheTaskWithTheFailure) {
  // The first text stops where a value is due, so parsing fails; the second is valid JSON, but its
  // string does not convert to the integer field.
  std::ofstream(harness.TempFolder() / "broken.json") << "{\"currency1\": ";
  std::ofstream(harness.TempFolder() / "wrong.json") << "{\"currency1\": \"three\"}";
  struct Case {
    const char* name;
    engine::Task<std::optional<Progress>> read;
  };
  // Building the table throws nothing, even for the null part: ReadAsync catches the exception
  // from joining the path and returns a failed task.
  Case reads[] = {
      {"invalid JSON", helper.ReadAsync<Progress>(folder, "broken.json")},
      {"text that does not fit", helper.ReadAsync<Progress>(folder, "wrong.json")},
      {"a missing path part", helper.ReadAsync<Progress>(folder, static_cast<const char*>(nullptr))},
  };
  for (auto& c : reads) {
    SCOPED_TRACE(c.name);
    Finish(c.read);
    EXPECT_TRUE(c.read.Failed());
  }
  // The folder in the middle of the path does not exist and is not created by writing. The
  // asynchronous form keeps the error in the task until Result is called; the synchronous one
  // throws it directly.
  auto write = helper.WriteAsync(Sample(), engine::JsonFormatting::None, folder, "no such folder", "p.json");
  Finish(write);
  EXPECT_TRUE(write.Failed());
  EXPECT_THROW(write.Result(), engine::IoError);
  EXPECT_THROW(helper.WriteSync(Sample(), engine::JsonFormatting::None, folder, "no such folder", "p.json"),
               engine::IoError);
  EXPECT_ANY_THROW(helper.ReadSync<Progress>(folder, "broken.json"));
  // Nothing is logged: the caller decides.
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ReadWriteHelperTest, InterruptedWriteLeavesThePreviousFileWhole) {
  helper.WriteSync(Sample(), engine::JsonFormatting::Indented, folder, "player.save");
  const std::string before = ReadFile(harness.TempFolder() / "player.save");
  Progress changed = Sample();
  changed.currency1 = 12345;
  // Set after the first write, so a complete file is already there when the next write is made to
  // fail.
  engine::Files::FailWritesForTesting(1);
  auto write = helper.WriteAsync(changed, engine::JsonFormatting::Indented, folder, "player.save");
  Finish(write);
  EXPECT_TRUE(write.Failed());
  EXPECT_EQ(ReadFile(harness.TempFolder() / "player.save"), before);
  // Listing the folder also catches a partial or temporary file left behind by the failed write.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(harness.TempFolder()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"player.save"});
}

TEST_F(ReadWriteHelperTest, StepRoutinesWaitForTheirTasks) {
  auto* owner = engine::GameObject::Create("Owner");
  auto write = engine::StartRoutine(*owner, [&] {
    return helper.Write(Sample(), engine::JsonFormatting::Indented, folder, "routine.save");
  });
  // No frame has passed since the start, so the routine is still waiting for its write.
  EXPECT_FALSE(write.IsDone());
  ASSERT_TRUE(Finish(write).Succeeded());
  EXPECT_TRUE(std::filesystem::exists(harness.TempFolder() / "routine.save"));

  // Read fills this object through a reference, so it is declared in the test's own scope, where
  // it outlives the routine.
  Result<Progress> result;
  auto read = engine::StartRoutine(*owner, [&] { return helper.Read(result, folder, "routine.save"); });
  ASSERT_TRUE(Finish(read).Succeeded());
  ASSERT_TRUE(result.value.has_value());
  EXPECT_EQ(*result.value, Sample());

  // A failed write still ends the routine, quietly.
  auto failedWrite = engine::StartRoutine(*owner, [&] {
    // Write waits until its task is done and never asks for the result, so the routine succeeds
    // although the folder is missing.
    return helper.Write(Sample(), engine::JsonFormatting::None, folder, "missing", "x.save");
  });
  EXPECT_TRUE(Finish(failedWrite).Succeeded());

  // A failed read ends the routine with the failure and leaves the value as it was.
  std::ofstream(harness.TempFolder() / "broken.json") << "{";
  // Inside Read the failure surfaces when the result is fetched, before the assignment, so the
  // sample from the earlier read remains.
  auto failedRead = engine::StartRoutine(*owner, [&] { return helper.Read(result, folder, "broken.json"); });
  Finish(failedRead);
  EXPECT_TRUE(failedRead.Failed());
  EXPECT_EQ(*result.value, Sample());
}

TEST(CountJsonTest, RoundTripsAndKeepsMissingFields) {
  Count<std::string> count{3, "Sword"};
  engine::Json json = count;
  EXPECT_EQ(json.dump(), "{\"count\":3,\"element\":\"Sword\"}");
  Count<std::string> back{1, "keep"};
  // Fills an existing object: count goes from 1 to 5, the absent element stays "keep" and the
  // extra key is ignored.
  engine::Json::parse("{\"count\": 5, \"extra\": 1}").get_to(back);
  EXPECT_EQ(back, (Count<std::string>{5, "keep"}));
}

}  // namespace
}  // namespace Tessmor::Brackenkit
