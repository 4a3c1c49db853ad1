#include "engine/io/paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string>& PersistentOverride() {
  static std::optional<std::string> path;
  return path;
}

std::optional<std::string>& DataOverride() {
  static std::optional<std::string> path;
  return path;
}

std::string DefaultPersistentPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "Tessmor" / "Glimmerfold").string();
}

}  // namespace

std::string Paths::Combine(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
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
  std::string path = PersistentOverride() ? *PersistentOverride() : DefaultPersistentPath();
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path;
}

void Paths::SetPersistentDataPath(std::string path) {
  PersistentOverride() = std::move(path);
}
void Paths::ResetPersistentDataPath() {
  PersistentOverride().reset();
}

std::string Paths::DataPath() {
  if (DataOverride()) return *DataOverride();
#ifdef GLIMMERFOLD_CONTENT_DIR
  return GLIMMERFOLD_CONTENT_DIR;
#else
  return "content";
#endif
}

void Paths::SetDataPath(std::string path) {
  DataOverride() = std::move(path);
}
void Paths::ResetDataPath() {
  DataOverride().reset();
}

std::string Paths::GetDirectoryName(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace engine
