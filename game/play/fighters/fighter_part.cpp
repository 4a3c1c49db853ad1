/*
 * Poses and tints one body part from the track whose name matches the animator's current state.
 * The rest pose and base colour are taken once at creation; each late update then works out the
 * clip time, samples the track and writes the results to the transform and renderer.
 */
#include "game/play/fighters/fighter_part.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/world/world_renderer.h"

namespace Tessmor::Glimmerfold {

void FighterPart::AddTrack(Track track) {
  // Names stay unique in the list, so OnAfterUpdate can stop at its first match.
  for (Track& existing : tracks_)
    if (existing.motion.Name() == track.motion.Name()) {
      existing = std::move(track);
      return;
    }
  tracks_.push_back(std::move(track));
}

void FighterPart::OnCreated() {
  engine::Transform& transform = GetTransform();
  rest_ = {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
  if (engine::WorldRenderer* shown = renderer.Get()) baseColor_ = shown->Color();
}

void FighterPart::OnAfterUpdate() {
  engine::Animator* player = animator.Get();
  if (!player) return;
  const std::string& state = player->CurrentState();
  for (const Track& track : tracks_) {
    if (track.motion.Name() != state) continue;
    float length = track.motion.Length();
    float time = player->NormalizedTime() * length;
    // A normalised time of 2.25 in a 0.8 s loop gives 1.8 s, wrapped to 0.2 s. Zero length is kept
    // out because fmod by zero is NaN.
    if (track.motion.IsLooping() && length > 0.0f) time = std::fmod(time, length);
    engine::Pose pose = track.motion.Sample(time, rest_);
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(pose.position);
    transform.SetLocalRotation(pose.rotation);
    transform.SetLocalScale(pose.scale);
    if (engine::WorldRenderer* shown = renderer.Get()) {
      // Starts from the base colour, not the renderer's present one, so last frame's tint does not
      // carry over.
      glm::vec4 color = baseColor_;
      for (int c = 0; c < 4; ++c)
        if (track.tint[c]) color[c] = track.tint[c]->Evaluate(time);
      shown->SetColor(color);
    }
    return;
  }
}

}  // namespace Tessmor::Glimmerfold
