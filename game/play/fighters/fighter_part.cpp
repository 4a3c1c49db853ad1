#include "game/play/fighters/fighter_part.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/world/world_renderer.h"

namespace Tessmor::Glimmerfold {

void FighterPart::AddTrack(Track track) {
  for (Track& existing : tracks_)
    if (existing.motion.Name() == track.motion.Name()) {
      existing = std::move(track);
      return;
    }
  tracks_.push_back(std::move(track));
}

void FighterPart::OnStarted() {
  engine::Transform& transform = GetTransform();
  rest_ = {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
  if (engine::WorldRenderer* shown = renderer.Get()) baseColor_ = shown->Color();
}

void FighterPart::OnAfterUpdate() {
  engine::Animator* player = animator.Get();
  if (!player) return;
  const std::string& state = player->CurrentState();
  const Track* playing = nullptr;
  for (const Track& track : tracks_)
    if (track.motion.Name() == state) playing = &track;
  // A clip the part has no track for shows it at rest, even when that clip cut another one short.
  engine::Pose pose = rest_;
  glm::vec4 color = baseColor_;
  if (playing) {
    float length = playing->motion.Length();
    float time = player->NormalizedTime() * length;
    if (playing->motion.IsLooping() && length > 0.0f) time = std::fmod(time, length);
    pose = playing->motion.Sample(time, rest_);
    for (int c = 0; c < 4; ++c)
      if (playing->tint[c]) color[c] = playing->tint[c]->Evaluate(time);
  }
  engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(pose.position);
  transform.SetLocalRotation(pose.rotation);
  transform.SetLocalScale(pose.scale);
  if (engine::WorldRenderer* shown = renderer.Get()) shown->SetColor(color);
}

}  // namespace Tessmor::Glimmerfold
