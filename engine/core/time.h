#pragma once

#include <cstdint>

namespace engine {

// Game time as the frame loop sets it: constant within one frame.
class Time {
 public:
  // Seconds since the application started, at the start of this frame.
  static double Now();
  // Seconds between the previous frame and this one.
  static float DeltaTime();
  // Number of frames begun so far (the first frame is 1).
  static int64_t FrameCount();

  // Used by the frame loop only.
  static void Advance(double delta);
  static void Reset();
};

}  // namespace engine
