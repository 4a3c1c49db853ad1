#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/application.h"
#include "engine/io/paths.h"
#include "engine/platform/sdl_backends.h"
#include "engine/platform/window.h"

namespace {

// What the desktop program tells the engine about itself.
constexpr const char* kWindowTitle = "Glimmerfold";
// The per-user data folder, below $XDG_DATA_HOME (or ~/.local/share).
constexpr const char* kDataFolderName = "Tessmor/Glimmerfold";
// The installed content, relative to the executable (see app/CMakeLists.txt); a build tree finds its
// content/ beside or above the executable instead. GLIMMERFOLD_CONTENT_DIR names another folder.
constexpr const char* kInstalledContent = "../share/glimmerfold/content";

void ChooseContentFolder() {
  if (const char* dir = std::getenv("GLIMMERFOLD_CONTENT_DIR"); dir && *dir) {
    engine::Paths::SetDataPath(dir);
    return;
  }
  std::string installed = engine::Paths::Combine({engine::Paths::ExecutableDirectory(), kInstalledContent});
  std::error_code ignored;
  if (std::filesystem::is_directory(installed, ignored)) engine::Paths::SetDataPath(installed);
}

}  // namespace

int main() {
  engine::InstallSdlBackends();
  engine::Paths::SetDataFolderName(kDataFolderName);
  ChooseContentFolder();

  engine::Application app;
  engine::AssetDatabase database;
  std::string error;
  engine::platform::WindowOptions window;
  window.title = kWindowTitle;
  if (!engine::platform::OpenWindow(app, window, error)) {
    std::fprintf(stderr, "Glimmerfold needs a display: %s\n", error.c_str());
    return 1;
  }
  if (!Tessmor::Glimmerfold::StartGlimmerfold(app, database, error)) {
    std::fprintf(stderr, "Glimmerfold cannot start: %s\n", error.c_str());
    return 1;
  }
  app.Run();
  return 0;
}
