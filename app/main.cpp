#include <cstdio>
#include <string>

#include "engine/core/application.h"
#include "engine/platform/window.h"
#include "tests/e2e/render_test_scene.h"

int main() {
  engine::Application app;
  app.SetTargetFrameRate(60);
  std::string error;
  if (!engine::platform::OpenWindow(app, engine::platform::WindowOptions{}, error)) {
    std::fprintf(stderr, "Glimmerfold needs a display: %s\n", error.c_str());
    return 1;
  }
  // Until the game's bootstrap scene is wired in, the window shows the engine's render test scene.
  render_test_scene::Build();
  app.Run();
  return 0;
}
