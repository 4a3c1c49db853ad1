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

  // The per-user folder for saved data ($XDG_DATA_HOME/Tessmor/Glimmerfold, or the platform's
  // equivalent), created if missing.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static void ResetPersistentDataPath();

  // The installed content folder (art, sounds and data assets).
  static std::string DataPath();
  static void SetDataPath(std::string path);
  static void ResetDataPath();

  // The folder holding a path (its parent), or "" for a bare name.
  static std::string GetDirectoryName(const std::string& path);
};

}  // namespace engine
