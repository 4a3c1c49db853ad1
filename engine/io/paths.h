#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

// Path joining and the game's two folders.
class Paths {
 public:
  // Joins parts with a '/' where none is present; a part that is itself absolute starts afresh.
  static std::string Combine(const std::vector<std::string>& parts);
  static std::string Combine(std::initializer_list<std::string> parts) {
    return Combine(std::vector<std::string>(parts));
  }

  // The per-user folder for saved data ($XDG_DATA_HOME/<folder name>, or the platform's equivalent),
  // created if missing. The program names its folder with SetDataFolderName (e.g. "Studio/Game");
  // without one it is the executable's name.
  static std::string PersistentDataPath();
  static void SetDataFolderName(std::string relativeName);
  static void SetPersistentDataPath(std::string path);
  static void ResetPersistentDataPath();

  // The content folder (art, sounds and data assets): the one set with SetDataPath, else the first
  // folder named "content" beside the executable or in one of its parent folders (up to
  // kContentSearchDepth levels up), else "content" in the working folder.
  static std::string DataPath();
  static constexpr int kContentSearchDepth = 4;
  // The folder holding the running executable, or "" when it cannot be told.
  static std::string ExecutableDirectory();
  static void SetDataPath(std::string path);
  static void ResetDataPath();

  // The folder holding a path (its parent), or "" for a bare name.
  static std::string GetDirectoryName(const std::string& path);
};

}  // namespace engine
