/*
 * Finds the folders for per-user data and for game content, and joins and splits paths as plain
 * text. An override held in a function-local static wins over the search for either folder.
 * Without one, the data folder comes from environment variables or the user database, and the
 * content folder from a walk upwards from the executable. Overrides and folder name are shared by
 * the whole process without a lock, so setting them must not overlap with reads on other threads.
 */
#include "engine/io/paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

// An optional tells an override of "" from no override: PersistentDataPath returns the empty one
// as it is and makes no folder, while without one it works the path out.
std::optional<std::string>& PersistentOverride() {
  static std::optional<std::string> path;
  return path;
}

std::optional<std::string>& DataOverride() {
  static std::optional<std::string> path;
  return path;
}

std::optional<std::string>& FolderName() {
  static std::optional<std::string> name;
  return name;
}

// The running executable's path, or an empty path when it cannot be told.
std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe;
}

std::string DefaultFolderName() {
  if (FolderName() && !FolderName()->empty()) return *FolderName();
  std::filesystem::path exe = ExecutablePath();
  return exe.filename().empty() ? std::string("engine") : exe.filename().string();
}

// The first "content" folder beside the executable or above it; found once per run.
std::string FindContentFolder() {
  static const std::string found = [] {
    std::string dir = Paths::ExecutableDirectory();
    if (dir.empty()) return std::string("content");
    std::filesystem::path at(dir);
    // Level 0 is the executable's own folder, so a depth of 4 looks into five folders at most.
    for (int level = 0; level <= Paths::kContentSearchDepth; ++level) {
      std::error_code error;
      if (std::filesystem::is_directory(at / "content", error)) return (at / "content").string();
      // The root is its own parent, which ends the climb before the depth is used up.
      if (!at.has_parent_path() || at.parent_path() == at) break;
      at = at.parent_path();
    }
    return std::string("content");
  }();
  return found;
}

// The home folder of the user running the program in the user database, or "" when it has none.
std::string UserDatabaseHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // ERANGE means the buffer was too small, so it doubles and the call is repeated. The entry's
  // strings point into the buffer, hence the copy on return.
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
    buffer.resize(buffer.size() * 2);
  return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

bool IsAbsolute(const char* path) {
  return path && path[0] == '/';
}

}  // namespace

std::string Paths::Combine(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    // {"/a", "b", "/c"} gives "/c", and {"a/", "b"} gives "a/b".
    if (part.front() == '/' || out.empty()) {
      out = part;
      continue;
    }
    if (out.back() != '/') out += '/';
    out += part;
  }
  return out;
}

std::string Paths::PersistentDataPath() {
  std::string path = PersistentOverride() ? *PersistentOverride() : LocatePersistentDataPath();
  if (path.empty()) return path;
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path;
}

std::string Paths::LocatePersistentDataPath() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and only then is the user database asked.
  return PersistentDataPathFrom(std::getenv("XDG_DATA_HOME"), home,
                                home && *home ? std::string() : UserDatabaseHome(), DefaultFolderName());
}

std::string Paths::PersistentDataPathFrom(const char* xdgDataHome, const char* home,
                                          const std::string& userDatabaseHome,
                                          const std::string& folderName) {
  std::filesystem::path base;
  if (IsAbsolute(xdgDataHome)) {
    base = xdgDataHome;
  } else if (home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else if (IsAbsolute(userDatabaseHome.c_str())) {
    base = std::filesystem::path(userDatabaseHome) / ".local" / "share";
  } else {
    return "";
  }
  return (base / folderName).string();
}

void Paths::SetDataFolderName(std::string relativeName) {
  FolderName() = std::move(relativeName);
}

void Paths::SetPersistentDataPath(std::string path) {
  PersistentOverride() = std::move(path);
}
void Paths::ResetPersistentDataPath() {
  PersistentOverride().reset();
}

std::string Paths::DataPath() {
  // Checked on each call, so an override set after the content search still wins over its cached
  // result.
  if (DataOverride()) return *DataOverride();
  return FindContentFolder();
}

std::string Paths::ExecutableDirectory() {
  return ExecutablePath().parent_path().string();
}

void Paths::SetDataPath(std::string path) {
  DataOverride() = std::move(path);
}
void Paths::ResetDataPath() {
  DataOverride().reset();
}

// Cuts the text at its last slash: "/a/b" gives "/a", "/a" gives "/", and "a/b/" gives "a/b".
std::string Paths::GetDirectoryName(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace engine
