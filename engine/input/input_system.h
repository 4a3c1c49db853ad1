#pragma once

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/application.h"
#include "engine/input/pointer_frame.h"

namespace engine {

// Turns pointer input (from the platform's events, or simulated by tests) into each frame's pointer
// state, in the input phase, and hands the primary pointer to the current event system. Input that
// arrives between frames is queued and applied in order; a second press (or a press after a release)
// in one frame waits for the next frame, so no press is lost.
class InputSystem final : public Subsystem {
 public:
  static constexpr int kButtons = 3;

  // One piece of raw input. Positions are screen pixels, origin bottom-left.
  struct Event {
    enum class Kind { Move, Down, Up };
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};
    int button = 0;
  };

  static InputSystem& Current() { return Application::Current().System<InputSystem>(); }

  void OnPhase(FramePhase phase) override;

  // Queues input for the next input phase.
  void Push(const Event& event) { queue_.push_back(event); }
  // Queues input whose position is a window point (pixels from the window's bottom-left corner), as the
  // platform reports it: mapped to the screen through the screen's place in the window at once, so that
  // a later resize does not move it. Simulated input comes this way too.
  void PushFromWindow(Event event);
  // Called at the start of each input phase to gather platform events (the window's event pump).
  void AddEventSource(std::function<void()> source) { sources_.push_back(std::move(source)); }

  glm::vec2 Position() const { return position_; }
  bool Held(int button) const { return InRange(button) && held_[size_t(button)]; }
  bool PressedThisFrame(int button) const { return InRange(button) && pressed_[size_t(button)]; }
  bool ReleasedThisFrame(int button) const { return InRange(button) && released_[size_t(button)]; }
  // The primary pointer's state this frame.
  PointerFrame Primary() const { return {position_, pressed_[0], released_[0], held_[0]}; }

 private:
  static bool InRange(int button) { return button >= 0 && button < kButtons; }
  void Apply();

  std::deque<Event> queue_;
  std::vector<std::function<void()>> sources_;
  glm::vec2 position_{0.0f};
  std::array<bool, kButtons> held_{};
  std::array<bool, kButtons> pressed_{};
  std::array<bool, kButtons> released_{};
};

}  // namespace engine
