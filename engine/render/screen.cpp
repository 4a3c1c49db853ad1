/*
 * Keeps the size of the window and the rectangle inside it that the game draws to, one state per
 * application. SetSize makes the two equal, while FitToWindow leaves bars to keep a shape; both
 * store their result through Place, which tells subscribers about a new size. Without an
 * application, getters return the defaults and setters do nothing.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>

#include "engine/core/application.h"
#include "engine/rx/subject.h"

namespace engine {
namespace {

// The screen and its window of one application.
class ScreenState final : public Subsystem {
 public:
  glm::ivec2 window{Screen::kDefaultWidth, Screen::kDefaultHeight};
  glm::ivec2 origin{0, 0};
  glm::ivec2 size{Screen::kDefaultWidth, Screen::kDefaultHeight};
  Subject<glm::ivec2> changed;
};

ScreenState* FindState() {
  Application* app = Application::TryCurrent();
  return app ? &app->System<ScreenState>() : nullptr;
}

glm::ivec2 AtLeastOne(glm::ivec2 size) {
  return {std::max(1, size.x), std::max(1, size.y)};
}

// Both callers pass whole numbers in the rectangle, so the casts to int cut nothing off.
void Place(ScreenState& state, glm::ivec2 window, Rect rect) {
  state.window = window;
  state.origin = {int(rect.x), int(rect.y)};
  glm::ivec2 size{int(rect.width), int(rect.height)};
  // A change of the window or the origin alone is stored but not announced.
  if (size == state.size) return;
  state.size = size;
  // Sent last, so a subscriber that asks for Width() or Height() already gets the new size.
  state.changed.OnNext(size);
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

glm::ivec2 Screen::WindowSize() {
  ScreenState* state = FindState();
  return state ? state->window : glm::ivec2(kDefaultWidth, kDefaultHeight);
}

Rect Screen::WindowRect() {
  ScreenState* state = FindState();
  if (!state) return Rect{0.0f, 0.0f, float(kDefaultWidth), float(kDefaultHeight)};
  return Rect{float(state->origin.x), float(state->origin.y), float(state->size.x), float(state->size.y)};
}

void Screen::SetSize(int width, int height) {
  ScreenState* state = FindState();
  if (!state) return;
  glm::ivec2 window = AtLeastOne({width, height});
  Place(*state, window, Rect{0.0f, 0.0f, float(window.x), float(window.y)});
}

void Screen::FitToWindow(glm::ivec2 window, glm::ivec2 shape) {
  ScreenState* state = FindState();
  if (!state) return;
  window = AtLeastOne(window);
  Place(*state, window, Fit(window, shape));
}

Rect Screen::Fit(glm::ivec2 window, glm::ivec2 shape) {
  window = AtLeastOne(window);
  shape = AtLeastOne(shape);
  // Compared in whole numbers, so that a window of exactly the shape's proportions has no bar at all.
  int64_t byWidth = int64_t(window.x) * shape.y;
  int64_t byHeight = int64_t(window.y) * shape.x;
  // The side with room to spare shrinks. A 1000 × 600 window with shape 16 × 10 compares 10000
  // with 9600, so the width becomes 600 · 16 / 10 = 960 and each side bar is 20 wide.
  glm::ivec2 size = window;
  if (byWidth < byHeight)
    size.y = int(std::lround(double(window.x) * shape.y / shape.x));
  else if (byHeight < byWidth)
    size.x = int(std::lround(double(window.y) * shape.x / shape.y));
  // Extreme shapes can round to nothing: 100 × 1 in a 10 × 10 window gives a height of 0.1,
  // rounded to 0 and raised to 1 here.
  size = glm::clamp(size, glm::ivec2(1), window);
  glm::ivec2 origin = (window - size) / 2;
  return Rect{float(origin.x), float(origin.y), float(size.x), float(size.y)};
}

glm::vec2 Screen::WindowToScreen(glm::vec2 windowPoint) {
  // Only shifts, without scaling; a point in the left bar comes out negative, which Contains
  // rejects.
  return windowPoint - WindowRect().Min();
}

glm::vec2 Screen::ScreenToWindow(glm::vec2 screenPoint) {
  return screenPoint + WindowRect().Min();
}

bool Screen::Contains(glm::vec2 screenPoint) {
  return Rect{0.0f, 0.0f, float(Width()), float(Height())}.Contains(screenPoint);
}

Observable<glm::ivec2> Screen::SizeChanged() {
  ScreenState* state = FindState();
  return state ? state->changed.AsObservable() : Observable<glm::ivec2>();
}

}  // namespace engine
