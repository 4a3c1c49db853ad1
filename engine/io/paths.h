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

  // The per-user folder for saved data, created if missing (a folder that cannot be made shows at the
  // first write into it): the one set with SetPersistentDataPath, else LocatePersistentDataPath. "" when
  // the user has no home folder: then nothing is to be kept.
  static std::string PersistentDataPath();
  // Where the per-user folder is, without making it: $XDG_DATA_HOME/<folder name> when XDG_DATA_HOME is
  // an absolute path (a relative one is ignored), else <home>/.local/share/<folder name>, the home
  // folder being $HOME or, without it, the one the user database gives. "" when there is no home folder:
  // never a fixed name in a shared folder, which another user could take first. The program names its
  // folder with SetDataFolderName (e.g. "Studio/Game"); without one it is the executable's name.
  static std::string LocatePersistentDataPath();
  // The rule of LocatePersistentDataPath from the values it reads (null or "" for an unset variable, ""
  // for no entry in the user database).
  static std::string PersistentDataPathFrom(const char* xdgDataHome, const char* home,
                                            const std::string& userDatabaseHome,
                                            const std::string& folderName);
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
