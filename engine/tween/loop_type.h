#pragma once

namespace engine {

// What a looping tween does at the end of each loop: start over from the beginning, or play back to
// the beginning (yo-yo) and then forward again.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
