#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/world/animation_curve.h"

namespace engine {

// The part of an object's local pose that one curve of a clip animates. Rotations are Euler angles in
// degrees.
enum class PoseChannel {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ
};

// An object's local position, rotation and scale, as an animation sets them.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

// A named animation: curves over its length for some of the pose channels, played once or looping.
class AnimationClip {
 public:
  // A clip of `length` seconds with no curves yet.
  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool IsLooping() const { return loop_; }

  // Animates one channel by a curve over the clip's time (replacing an earlier one).
  AnimationClip& SetCurve(PoseChannel channel, AnimationCurve curve);
  // Whether the clip animates any of the position, rotation or scale channels.
  bool AnimatesPosition() const { return Animates(0); }
  bool AnimatesRotation() const { return Animates(3); }
  bool AnimatesScale() const { return Animates(6); }

  // The pose at `time` seconds into the clip; channels without a curve keep the values of `rest`.
  Pose Sample(float time, const Pose& rest) const;

 private:
  bool Animates(int first) const { return curves_[first] || curves_[first + 1] || curves_[first + 2]; }

  std::string name_;
  float length_;
  bool loop_;
  std::array<std::optional<AnimationCurve>, 9> curves_;
};

// A clip to play together with how it is faded in: the authored way to start a clip.
struct ClipTransition {
  std::string clip;
  // Seconds of cross-fade from the pose before; 0 starts the clip at once.
  float fadeDuration = 0.25f;
};

class AnimatorSystem;

// Plays named clips on its object's transform, one at a time, evaluated in the animation phase of each
// frame in game time. A new clip starts from its beginning, at once or cross-faded from the pose the
// object had when it was asked for. A clip that does not loop ends on its last pose and holds it (the
// animator stops writing the pose after that), and the end callback given with its play runs once
// then. Channels a clip leaves out keep the values they had when the animator was created.
class Animator : public Component {
 public:
  // Adds a clip the animator can play (replacing one of the same name).
  void AddClip(AnimationClip clip);
  bool HasClip(const std::string& name) const;

  // Starts the clip at once. `onEnd` runs when a clip that does not loop reaches its end, unless another
  // clip is started first. False (with a warning) when there is no clip of that name.
  bool Play(const std::string& name, std::function<void()> onEnd = {});
  // Starts the clip, blending to it from the present pose over `fadeDuration` seconds.
  bool CrossFade(const std::string& name, float fadeDuration, std::function<void()> onEnd = {});
  // Starts the transition's clip with the transition's fade.
  bool Play(const ClipTransition& transition, std::function<void()> onEnd = {});

  // The name of the clip playing (or holding its last pose), or "" before any.
  const std::string& CurrentState() const;
  // Time into the current clip over its length: 1 at the end of a clip that does not loop; counting
  // on past 1 for one that loops. 0 without a clip.
  float NormalizedTime() const;
  // True while a cross-fade is under way.
  bool IsFading() const { return fading_; }

 protected:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class AnimatorSystem;

  const AnimationClip* Find(const std::string& name) const;
  bool Start(const std::string& name, float fadeDuration, std::function<void()> onEnd);
  // Advances the current clip by `dt` and writes the pose.
  void Evaluate(float dt);
  Pose CurrentPose() const;
  void Apply(const Pose& pose, bool position, bool rotation, bool scale);

  std::vector<AnimationClip> clips_;
  Pose rest_;
  int current_ = -1;
  double time_ = 0.0;
  std::function<void()> onEnd_;
  bool ended_ = false;
  // The cross-fade under way: from this pose over this time.
  bool fading_ = false;
  Pose from_;
  bool fromPosition_ = false, fromRotation_ = false, fromScale_ = false;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
};

}  // namespace engine
