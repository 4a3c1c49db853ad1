/*
 * Answers pointer queries from the current application's InputSystem and feeds simulated pointer
 * events into that same system, so both sides share its state.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// Null only when no application is current; callers then report no input or drop the event.
InputSystem* Find() {
  Application* app = Application::TryCurrent();
  return app ? &app->System<InputSystem>() : nullptr;
}

// Takes screen coordinates and converts them first, because PushFromWindow is handed window
// coordinates.
void Push(InputSystem::Event::Kind kind, glm::vec2 position, int button) {
  if (InputSystem* input = Find()) input->PushFromWindow({kind, Screen::ScreenToWindow(position), button});
}

}  // namespace

// Without an application this gives the zero vector, which looks the same as a pointer at the
// origin.
glm::vec3 Input::MousePosition() {
  InputSystem* input = Find();
  return input ? glm::vec3(input->Position(), 0.0f) : glm::vec3(0.0f);
}

bool Input::GetMouseButtonDown(int button) {
  InputSystem* input = Find();
  return input && input->PressedThisFrame(button);
}

bool Input::GetMouseButtonUp(int button) {
  InputSystem* input = Find();
  return input && input->ReleasedThisFrame(button);
}

bool Input::GetMouseButton(int button) {
  InputSystem* input = Find();
  return input && input->Held(button);
}

void Input::SimulatePointerMove(glm::vec2 p) {
  Push(InputSystem::Event::Kind::Move, p, 0);
}
void Input::SimulatePointerDown(glm::vec2 p, int button) {
  Push(InputSystem::Event::Kind::Down, p, button);
}
void Input::SimulatePointerUp(glm::vec2 p, int button) {
  Push(InputSystem::Event::Kind::Up, p, button);
}

}  // namespace engine
