#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/world/animation_curve.h"
#include "engine/world/animator.h"

namespace engine {
class WorldRenderer;
}

namespace Tessmor::Glimmerfold {

// One part of a fighter's body (a head, an arm, a blade) that moves with the fighter's clips: for each
// clip of the model's animator it has its own pose curves and, optionally, a tint over the clip's time.
// It follows whatever clip the animator is playing, after the animator has advanced for the frame.
class FighterPart : public engine::Component {
 public:
  // The part's own track of one clip; `clip` names the animator clip it follows.
  struct Track {
    engine::AnimationClip motion;
    // Red, green, blue and alpha over the clip's time; a missing curve keeps the part's own colour.
    std::optional<engine::AnimationCurve> tint[4];
  };

  // The animator whose clips the part follows (usually the model's, on an ancestor).
  engine::Ref<engine::Animator> animator;
  // What the part tints; its colour when the part was created is the base the tint curves replace.
  engine::Ref<engine::WorldRenderer> renderer;

  // Adds (or replaces) the part's track for the clip of the same name.
  void AddTrack(Track track);
  // The colour set from the last frame's tint, or the base colour.
  glm::vec4 BaseColor() const { return baseColor_; }

 protected:
  void OnCreated() override;
  void OnAfterUpdate() override;

 private:
  std::vector<Track> tracks_;
  engine::Pose rest_;
  glm::vec4 baseColor_{1.0f};
};

}  // namespace Tessmor::Glimmerfold
