#include "engine/input/input_system.h"

#include "engine/render/screen.h"
#include "engine/ui/event_system.h"

namespace engine {

void InputSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]();
  Apply();
  if (EventSystem* events = EventSystem::Current()) events->Process(Primary());
}

void InputSystem::PushFromWindow(Event event) {
  event.position = Screen::WindowToScreen(event.position);
  Push(event);
}

void InputSystem::Apply() {
  pressed_.fill(false);
  released_.fill(false);
  std::array<bool, kButtons> changed{};
  while (!queue_.empty()) {
    const Event& event = queue_.front();
    if (event.kind != Event::Kind::Move && InRange(event.button)) {
      size_t b = size_t(event.button);
      bool down = event.kind == Event::Kind::Down;
      if (down == held_[b]) {
        // A press while held or a release while up changes nothing but the position.
        position_ = event.position;
        queue_.pop_front();
        continue;
      }
      // Within one frame a button may go down and then up; anything more waits.
      if (changed[b] && (down || released_[b])) break;
      changed[b] = true;
      held_[b] = down;
      (down ? pressed_ : released_)[b] = true;
    }
    position_ = event.position;
    queue_.pop_front();
  }
}

}  // namespace engine
