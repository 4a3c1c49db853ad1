/*
 * Checks path building and the choice of the data folders, then file reading, replacing and
 * moving, and last the JSON text format. The file tests work in the temporary folder of a harness,
 * which also runs the frames that asynchronous tasks need to complete. The test that changes the
 * process environment puts it back afterwards, because the other tests share the process.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/testing/harness.h"

namespace {

using engine::Files;
using engine::Paths;

TEST(Paths, CombineTable) {
  struct Case {
    std::vector<std::string> parts;
    std::string expected;
  };
  // An absolute part discards what came before it, as "/abs" does with "a", and a slash at the end
  // of a part is not doubled.
  const Case cases[] = {
      {{"a", "b"}, "a/b"},
      {{"a/", "b"}, "a/b"},
      {{"a", "/abs", "c"}, "/abs/c"},
      {{"/only"}, "/only"},
      {{"dir", "player.save"}, "dir/player.save"},
  };
  for (const auto& c : cases) EXPECT_EQ(Paths::Combine(c.parts), c.expected);
  EXPECT_EQ(Paths::GetDirectoryName("/a/b/c.txt"), "/a/b");
}

// The program names its per-user folder; the engine adds nothing of its own.
TEST(Paths, ThePersistentFolderIsTheOneTheProgramNames) {
  // The process id keeps test programs running at the same time out of each other's folder.
  auto base = std::filesystem::temp_directory_path() / ("paths-test-" + std::to_string(::getpid()));
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied, because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  std::string savedXdg = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", base.c_str(), 1);
  // Clears the path in use, so that the one checked below comes from the variable just set.
  Paths::ResetPersistentDataPath();
  Paths::SetDataFolderName("Studio/Game");
  EXPECT_EQ(Paths::PersistentDataPath(), (base / "Studio" / "Game").string());
  EXPECT_TRUE(std::filesystem::is_directory(base / "Studio" / "Game"));
  Paths::SetDataFolderName("");
  EXPECT_EQ(Paths::PersistentDataPath(), (base / "engine_tests").string());
  if (oldXdg) {
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::remove_all(base);
}

// Where the per-user folder is, from what the environment and the user database say; never a fixed name
// in a shared folder.
TEST(Paths, ThePersistentFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::string userDatabaseHome;
    std::string expected;
  };
  // The order is XDG_DATA_HOME, then HOME, then the user database. A relative path is passed over
  // as if it were not set, so "relative/xdg" leads to the home folder; when no source gives an
  // absolute path the result is empty.
  const Case cases[] = {
      {"/xdg", "/home/u", "/home/db", "/xdg/Studio/Game"},
      {"relative/xdg", "/home/u", "/home/db", "/home/u/.local/share/Studio/Game"},
      {"", "/home/u", "/home/db", "/home/u/.local/share/Studio/Game"},
      {nullptr, nullptr, "/home/db", "/home/db/.local/share/Studio/Game"},
      {nullptr, "", "/home/db", "/home/db/.local/share/Studio/Game"},
      {"relative/xdg", nullptr, "/home/db", "/home/db/.local/share/Studio/Game"},
      {nullptr, nullptr, "", ""},
      {nullptr, nullptr, "relative/db", ""},
      {"relative/xdg", "", "", ""},
  };
  for (const auto& c : cases) {
    // A null pointer cannot be made into a std::string, so unset variables are named in the trace.
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                 (c.home ? c.home : "(unset)") + " " + c.userDatabaseHome);
    EXPECT_EQ(Paths::PersistentDataPathFrom(c.xdgDataHome, c.home, c.userDatabaseHome, "Studio/Game"),
              c.expected);
  }
}

// Without a folder set, content is looked up from the executable, not from a path fixed at build time:
// this test program finds the content/ above its build folder.
TEST(Paths, ContentIsFoundBesideOrAboveTheExecutable) {
  Paths::ResetDataPath();
  std::filesystem::path content = Paths::DataPath();
  std::filesystem::path exe = Paths::ExecutableDirectory();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(content.filename(), "content");
  EXPECT_TRUE(std::filesystem::is_directory(content / "assets")) << content;
  std::string exeText = exe.string();
  // rfind from position 0 can only match at the start, so 0 means that the executable's path
  // begins with the folder holding content.
  EXPECT_EQ(exeText.rfind(content.parent_path().string(), 0), 0u) << content << " is not above " << exe;
}

TEST(Files, ReadHonoursByteOrderMarks) {
  engine::testing::Harness h;
  auto path = (h.TempFolder() / "bom.txt").string();
  // "h" is not a hex digit, so it ends the escape before it and stands as a letter of the text.
  Files::WriteAllBytes(path, "\xEF\xBB\xBFh\xC3\xA9");
  EXPECT_EQ(Files::ReadAllText(path), "h\xC3\xA9");
  // The length is given because the text has zero bytes, at which a plain literal would be cut
  // off. After the mark FF FE the low byte comes first: 68 00 is "h" and E9 00 is U+00E9, in UTF-8
  // C3 A9.
  Files::WriteAllBytes(path, std::string("\xFF\xFEh\0\xE9\0", 6));
  EXPECT_EQ(Files::ReadAllText(path), "h\xC3\xA9");
  Files::WriteAllBytes(path, "plain");
  EXPECT_EQ(Files::ReadAllText(path), "plain");
}

TEST(Files, AFailedWriteLeavesTheOldFileWhole) {
  engine::testing::Harness h;
  auto path = (h.TempFolder() / "save.json").string();
  Files::WriteAllText(path, "old content that must survive");
  // Covers just the next write; the first one above has already gone through and supplies the old
  // content.
  Files::FailWritesForTesting(1);
  EXPECT_THROW(Files::WriteAllText(path, "new content, half written then lost"), engine::IoError);
  EXPECT_EQ(Files::ReadAllText(path), "old content that must survive");
  // No temporary file is left beside it.
  int leftovers = 0;
  for (auto& e : std::filesystem::directory_iterator(h.TempFolder()))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) ++leftovers;
  EXPECT_EQ(leftovers, 0);
}

// Each file moved aside gets a name of its own: nothing kept earlier is ever replaced.
TEST(Files, MovingAsideNeverReplacesAFile) {
  engine::testing::Harness h;
  const std::string path = (h.TempFolder() / "save").string();
  const std::string aside = path + ".bad";
  // Takes the first numbered name in advance, so the second move has to go on from ".bad" past
  // ".bad.1" to ".bad.2".
  Files::WriteAllText(aside + ".1", "kept before");
  const char* expected[] = {".bad", ".bad.2", ".bad.3"};
  for (const char* suffix : expected) {
    // Each file holds the suffix it should end up with, so the reads at the end show that no later
    // move overwrote it.
    Files::WriteAllText(path, suffix);
    EXPECT_EQ(Files::MoveAside(path, aside), path + suffix);
    EXPECT_FALSE(Files::Exists(path));
  }
  for (const char* suffix : expected) EXPECT_EQ(Files::ReadAllText(path + suffix), suffix);
  EXPECT_EQ(Files::ReadAllText(aside + ".1"), "kept before");
  // A file that is not there cannot be moved, and nothing is made in its stead.
  EXPECT_THROW(Files::MoveAside(path, aside), engine::IoError);
  // ".bad.4" is the next free name, the one a move would have taken.
  EXPECT_FALSE(Files::Exists(path + ".bad.4"));
}

TEST(Files, WriteIntoAMissingFolderFails) {
  engine::testing::Harness h;
  // A write does not create the folders on its way; the caller has to do that first.
  EXPECT_THROW(Files::WriteAllText((h.TempFolder() / "nope" / "x").string(), "x"), engine::IoError);
  EXPECT_THROW(Files::ReadAllText((h.TempFolder() / "missing").string()), engine::IoError);
  EXPECT_FALSE(Files::Exists((h.TempFolder() / "missing").string()));
}

TEST(Files, AsyncReadAndWriteCompleteOnTheMainThread) {
  engine::testing::Harness h;
  auto path = (h.TempFolder() / "async.txt").string();
  auto write = Files::WriteAllBytesAsync(path, "payload");
  // The task completes on the main thread, so frames must run while waiting; simply blocking here
  // would never see it done.
  ASSERT_TRUE(h.RunUntil([&] { return write.IsDone(); }, 2000));
  EXPECT_TRUE(write.Succeeded());
  auto read = Files::ReadAllTextAsync(path);
  ASSERT_TRUE(h.RunUntil([&] { return read.IsDone(); }, 2000));
  EXPECT_EQ(read.Result(), "payload");
  // The IoError thrown in the background does not come out of this call; it ends up in the task as
  // a failure.
  auto failing = Files::WriteAllBytesAsync((h.TempFolder() / "no" / "x").string(), "x");
  ASSERT_TRUE(h.RunUntil([&] { return failing.IsDone(); }, 2000));
  EXPECT_TRUE(failing.Failed());
}

TEST(Json, KeyOrderSurvivesAReadAndAWriteAndIndentIsTwoSpaces) {
  // "zeta" stands before "alpha" on purpose: an object type that sorts its keys would swap them
  // and fail the comparison.
  const std::string text = R"({"zeta":1,"alpha":{"y":true,"b":[1,2]},"mid":null})";
  auto value = engine::ParseJson(text);
  EXPECT_EQ(engine::ToJsonText(value), text);
  // A new key goes after the existing ones, so it is expected as the last entry.
  value["new"] = "last";
  EXPECT_EQ(
      engine::ToJsonText(value, engine::JsonFormatting::Indented),
      "{\n  \"zeta\": 1,\n  \"alpha\": {\n    \"y\": true,\n    \"b\": [\n      1,\n      2\n    ]\n  },\n"
      "  \"mid\": null,\n  \"new\": \"last\"\n}");
}

}  // namespace
