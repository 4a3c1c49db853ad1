#pragma once

namespace engine {

// Rumbles the first attached game controller; strengths are 0 … 1. False when there is none.
bool RumbleController(float lowStrength, float highStrength, int milliseconds);
// Lets go of the controller and the controller subsystem.
void CloseControllerRumble();

}  // namespace engine
