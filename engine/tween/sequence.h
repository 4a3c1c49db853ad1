#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween. Tweens put into a sequence
// stop playing on their own and play at their place on the timeline instead; each takes its start
// values when the timeline first reaches it, and their own delays, loops (an endless one plays once)
// and eases count (set them before putting the tween in). A callback runs each time the playhead passes it
// moving forward. The sequence itself eases linearly unless given an ease, and loops, delays, completes and
// is killed like any tween.
class Sequence : public Tween {
 public:
  // A new, empty sequence that starts with the next tween update; fill it before then.
  Sequence();

  // Puts the tween at the end of the timeline.
  Sequence& Append(Tween tween);
  // Plays the tween alongside the last thing appended, joined or inserted (from the same time).
  Sequence& Join(Tween tween);
  // Puts the tween at `time` seconds into the timeline.
  Sequence& Insert(float time, Tween tween);
  // Adds `seconds` of nothing at the end.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);
};

}  // namespace engine
