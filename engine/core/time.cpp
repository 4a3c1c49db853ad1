/*
 * Keeps the game clock in three file-wide values: Advance moves them together, Reset zeroes them
 * together, and the getters only read them.
 */
#include "engine/core/time.h"

namespace engine {
namespace {
double g_now = 0.0;
float g_delta = 0.0f;
int64_t g_frames = 0;
}  // namespace

double Time::Now() {
  return g_now;
}
float Time::DeltaTime() {
  return g_delta;
}
int64_t Time::FrameCount() {
  return g_frames;
}

void Time::Advance(double delta) {
  g_now += delta;
  g_delta = static_cast<float>(delta);
  ++g_frames;
}

void Time::Reset() {
  g_now = 0.0;
  g_delta = 0.0f;
  g_frames = 0;
}

}  // namespace engine
