/*
 * Rumbles a game controller through SDL. The subsystem and the controller are opened at the first
 * request and kept in file-wide variables until CloseControllerRumble, after which a new request
 * starts afresh.
 */
#include <SDL.h>

#include <algorithm>

#include "engine/device/controller_rumble.h"

namespace engine {
namespace {

bool g_initialized = false;
bool g_failed = false;
SDL_GameController* g_controller = nullptr;

SDL_GameController* Controller() {
  // A failed start is remembered, so later rumbles do not try again until the close clears the
  // flag.
  if (g_failed) return nullptr;
  if (!g_initialized) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      g_failed = true;
      return nullptr;
    }
    g_initialized = true;
  }
  if (g_controller && SDL_GameControllerGetAttached(g_controller)) return g_controller;
  // The controller was unplugged: its handle is released before the search for another one.
  if (g_controller) {
    SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
  }
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks() && !g_controller; ++i)
    if (SDL_IsGameController(i)) g_controller = SDL_GameControllerOpen(i);
  return g_controller;
}

// Maps 0 to 1 onto SDL's 16-bit range, so 0.5 becomes 32767; values outside are clamped first.
Uint16 Strength(float value) {
  return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 0xFFFF);
}

}  // namespace

bool RumbleController(float lowStrength, float highStrength, int milliseconds) {
  SDL_GameController* controller = Controller();
  if (!controller) return false;
  return SDL_GameControllerRumble(controller, Strength(lowStrength), Strength(highStrength),
                                  static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
}

void CloseControllerRumble() {
  // The handle has to be closed before its subsystem is shut down.
  if (g_controller) SDL_GameControllerClose(g_controller);
  g_controller = nullptr;
  if (g_initialized) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  g_initialized = false;
  g_failed = false;
}

}  // namespace engine
