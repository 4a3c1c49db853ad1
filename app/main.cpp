#include <cstdio>
#include <string>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/application.h"
#include "engine/platform/window.h"

int main() {
  engine::Application app;
  engine::AssetDatabase database;
  std::string error;
  if (!engine::platform::OpenWindow(app, engine::platform::WindowOptions{}, error)) {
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
