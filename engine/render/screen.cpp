/*
 * Keeps the screen size in a subsystem of the current application, so each application has its own
 * size and listeners. Without an application, reads give the defaults and SetSize does nothing.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/rx/subject.h"

namespace engine {
namespace {

// The screen size of one application.
class ScreenState final : public Subsystem {
 public:
  glm::ivec2 size{Screen::kDefaultWidth, Screen::kDefaultHeight};
  Subject<glm::ivec2> changed;
};

ScreenState* FindState() {
  Application* app = Application::TryCurrent();
  return app ? &app->System<ScreenState>() : nullptr;
}

}  // namespace

int Screen::Width() {
  ScreenState* state = FindState();
  return state ? state->size.x : kDefaultWidth;
}

int Screen::Height() {
  ScreenState* state = FindState();
  return state ? state->size.y : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  ScreenState* state = FindState();
  if (!state) return;
  glm::ivec2 size{std::max(1, width), std::max(1, height)};
  // Compared after clamping, so asking for 0 × 0 on a 1 × 1 screen publishes nothing.
  if (size == state->size) return;
  state->size = size;
  // Stored first, so a listener that reads Screen during the call gets the new size.
  state->changed.OnNext(size);
}

Observable<glm::ivec2> Screen::SizeChanged() {
  ScreenState* state = FindState();
  return state ? state->changed.AsObservable() : Observable<glm::ivec2>();
}

}  // namespace engine
