/*
 * Samples the current clip of each active animator once a frame and writes the result to the
 * object's transform. Activation enters an animator in the system's list and deactivation takes it
 * out; the system calls Evaluate with the frame's delta time. The Play and CrossFade calls meet in
 * Start, which only resets the playing state, so the pose first changes at the next Evaluate.
 * Clips are referred to by index, and channels without a curve fall back to the rest pose taken at
 * creation.
 */
#include "engine/world/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scratch_lease.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// Evaluates every active animator in the animation phase of each frame.
class AnimatorSystem final : public Subsystem {
 public:
  void OnPhase(FramePhase phase) override {
    if (phase != FramePhase::Animation) return;
    // A snapshot: end callbacks may start, stop or destroy animators.
    ScratchLease<std::vector<Ref<Animator>>> animators;
    animators->assign(animators_.begin(), animators_.end());
    float dt = Time::DeltaTime();
    for (auto& ref : *animators) {
      // An animator destroyed or disabled by an earlier callback in this loop is still in the
      // snapshot, so it is checked again here.
      Animator* animator = ref.Get();
      if (animator && animator->IsActiveAndEnabled()) animator->Evaluate(dt);
    }
  }
  void OnShutdown() override { animators_.clear(); }

  void Add(Animator& animator) { animators_.emplace_back(&animator); }
  void Remove(Animator& animator) {
    // References whose animator is gone are dropped along the way.
    std::erase_if(animators_, [&](const Ref<Animator>& ref) { return !ref || ref.Get() == &animator; });
  }

 private:
  std::vector<Ref<Animator>> animators_;
};

namespace {

// Time within which a clip counts as having reached its end.
constexpr double kEndTolerance = 1e-6;

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop) {}

AnimationClip& AnimationClip::SetCurve(PoseChannel channel, AnimationCurve curve) {
  curves_[static_cast<size_t>(channel)] = std::move(curve);
  return *this;
}

Pose AnimationClip::Sample(float time, const Pose& rest) const {
  auto value = [&](int channel, float fallback) {
    const auto& curve = curves_[static_cast<size_t>(channel)];
    return curve ? curve->Evaluate(time) : fallback;
  };
  Pose pose = rest;
  pose.position = {value(0, rest.position.x), value(1, rest.position.y), value(2, rest.position.z)};
  // The rest rotation goes through Euler angles only when some rotation channel has a curve;
  // otherwise it is kept as it is.
  if (AnimatesRotation()) {
    glm::vec3 restEuler = EulerFromQuat(rest.rotation);
    pose.rotation = QuatFromEuler({value(3, restEuler.x), value(4, restEuler.y), value(5, restEuler.z)});
  }
  pose.scale = {value(6, rest.scale.x), value(7, rest.scale.y), value(8, rest.scale.z)};
  return pose;
}

void Animator::AddClip(AnimationClip clip) {
  // Copied because the clip itself is moved from below.
  std::string name = clip.Name();
  auto it =
      std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.Name() == name; });
  // Replacing in place, like appending, leaves the other clips at their positions, so `current_`
  // keeps its meaning.
  if (it != clips_.end()) {
    *it = std::move(clip);
  } else {
    clips_.push_back(std::move(clip));
  }
}

bool Animator::HasClip(const std::string& name) const {
  return Find(name) != nullptr;
}

const AnimationClip* Animator::Find(const std::string& name) const {
  for (const AnimationClip& clip : clips_)
    if (clip.Name() == name) return &clip;
  return nullptr;
}

bool Animator::Play(const std::string& name, std::function<void()> onEnd) {
  return Start(name, 0.0f, std::move(onEnd));
}

bool Animator::CrossFade(const std::string& name, float fadeDuration, std::function<void()> onEnd) {
  return Start(name, fadeDuration, std::move(onEnd));
}

bool Animator::Play(const ClipTransition& transition, std::function<void()> onEnd) {
  return Start(transition.clip, transition.fadeDuration, std::move(onEnd));
}

bool Animator::Start(const std::string& name, float fadeDuration, std::function<void()> onEnd) {
  const AnimationClip* clip = Find(name);
  if (!clip) {
    Log::Warning(GetGameObject(), "Animator on {0} has no clip named {1}", GetGameObject().Name(), name);
    return false;
  }
  // Before the first clip there is nothing to fade from, so even a CrossFade then starts at once.
  const AnimationClip* previous = current_ >= 0 ? &clips_[static_cast<size_t>(current_)] : nullptr;
  fading_ = fadeDuration > 0.0f && previous != nullptr;
  if (fading_) {
    // Taken from the transform, so a fade begun during another fade continues from the blended
    // pose on show.
    from_ = CurrentPose();
    // Remembers what the old clip moved, so that the fade can bring those parts back to rest if
    // the new clip leaves them out.
    fromPosition_ = previous->AnimatesPosition();
    fromRotation_ = previous->AnimatesRotation();
    fromScale_ = previous->AnimatesScale();
    fadeDuration_ = fadeDuration;
    fadeElapsed_ = 0.0f;
  }
  // An index survives growth of the clip list, where a pointer would not.
  current_ = static_cast<int>(clip - clips_.data());
  time_ = 0.0;
  ended_ = false;
  // Replaces the callback of the clip before, which then never runs.
  onEnd_ = std::move(onEnd);
  return true;
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return current_ >= 0 ? clips_[static_cast<size_t>(current_)].Name() : none;
}

float Animator::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  float length = clips_[static_cast<size_t>(current_)].Length();
  // A clip without length counts as finished.
  return length > 0.0f ? static_cast<float>(time_ / length) : 1.0f;
}

Pose Animator::CurrentPose() const {
  const Transform& t = GetTransform();
  return Pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

void Animator::Apply(const Pose& pose, bool position, bool rotation, bool scale) {
  Transform& t = GetTransform();
  if (position) t.SetLocalPosition(pose.position);
  if (rotation) t.SetLocalRotation(pose.rotation);
  if (scale) t.SetLocalScale(pose.scale);
}

void Animator::Evaluate(float dt) {
  // An ended clip is still evaluated while a fade runs: a 0.1 s clip faded in over 0.25 s reaches
  // its end first and then goes on blending towards its last pose.
  if (current_ < 0 || (ended_ && !fading_)) return;
  const AnimationClip& clip = clips_[static_cast<size_t>(current_)];
  double length = clip.Length();
  if (!ended_) time_ += dt;
  bool endsNow = false;
  double sampleTime = time_;
  if (clip.IsLooping()) {
    // `time_` itself is not wrapped, so NormalizedTime counts loops: 1.25 s into a 1 s clip
    // samples at 0.25 s. A zero length would make fmod return NaN.
    sampleTime = length > 0.0 ? std::fmod(time_, length) : 0.0;
  } else if (time_ >= length - kEndTolerance) {
    // Set to the exact length, so that the last pose and a normalized time of 1 don't depend on
    // frame steps.
    time_ = length;
    sampleTime = length;
    endsNow = !ended_;
    ended_ = true;
  }
  Pose pose = clip.Sample(static_cast<float>(sampleTime), rest_);
  bool position = clip.AnimatesPosition(), rotation = clip.AnimatesRotation(), scale = clip.AnimatesScale();
  if (fading_) {
    fadeElapsed_ += dt;
    // Capped at 1, so a long frame cannot carry the blend past the new pose.
    float w = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    pose.position = Mix(from_.position, pose.position, w);
    pose.rotation = glm::slerp(from_.rotation, pose.rotation, w);
    pose.scale = Mix(from_.scale, pose.scale, w);
    // Parts that only the old clip moved are written too, during the fade and in its last frame;
    // after that they are left alone.
    position = position || fromPosition_;
    rotation = rotation || fromRotation_;
    scale = scale || fromScale_;
    if (w >= 1.0f) fading_ = false;
  }
  Apply(pose, position, rotation, scale);
  if (endsNow) {
    // Taken out before the call, since the callback may start another clip and so assign `onEnd_`,
    // or destroy this animator. It runs last because no member may be touched after it.
    auto callback = std::exchange(onEnd_, nullptr);
    if (callback) callback();
  }
}

void Animator::OnCreated() {
  // Later changes to the transform do not alter this pose.
  rest_ = CurrentPose();
}

void Animator::OnActivated() {
  Application::Current().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDeactivated() {
  // FindSystem may give null, in which case there is no list to leave.
  if (auto* system = Application::Current().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

}  // namespace engine
