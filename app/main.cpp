#include "engine/core/application.h"

int main() {
  engine::Application app;
  app.SetTargetFrameRate(60);
  app.Run();
  return 0;
}
