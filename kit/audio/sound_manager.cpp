/*
 * Decides whether and how a sound is heard. A play is checked against the switch of its type;
 * effects then pass a table of the latest play time per clip, while music is remembered in _music
 * and lastMusic and fades through the volume tween each controller holds. The template overloads
 * take a copy from the pool, and those that play it do so through the copy's own Play, so it meets
 * the same checks. OnCreated has to come first, as it turns the switches on and supplies a pool.
 */
#include "kit/audio/sound_manager.h"

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/audio_tweens.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/util/utils.h"

namespace Tessmor::Brackenkit {
namespace {

engine::AudioSource* SourceOrWarn(SoundController& sound) {
  engine::AudioSource* source = sound.Source();
  if (!source) engine::Log::Warning(sound, "{0} has no audio source to play", sound.GetGameObject().Name());
  return source;
}

}  // namespace

void SoundManager::OnCreated() {
  if (!poolManager) {
    auto* child = engine::GameObject::Create("PoolManager", &GetGameObject());
    poolManager = child->AddComponent<Tessmor::Brackenkit::PoolManager>();
  }
  // Both switches start out false; they go on before the registration, so whoever looks the
  // service up can play at once.
  musicEnabled.SetValue(true);
  sfxEnabled.SetValue(true);
  ServiceLocator::RegisterService<SoundManager>(this);
}

void SoundManager::SetPoolManager(Tessmor::Brackenkit::PoolManager* pool) {
  poolManager = pool;
}

void SoundManager::PlaySound(SoundController& sound, bool fade, float pitch) {
  if (sound.soundType == SoundType::SFX && !_sfxEnabled()) return;
  if (sound.soundType == SoundType::Music) {
    if (!_musicEnabled()) return;
    PlayMusic(sound, sound.volume);
    return;
  }
  engine::AudioSource* source = SourceOrWarn(sound);
  if (!source) return;

  const double now = engine::Time::Now();
  engine::AudioClip* clip = source->Clip();
  const int32_t clipId = clip ? clip->GetInstanceID() : 0;
  // Times are the frame's, so two plays in one frame never both sound. The small margin keeps a gap of
  // exactly 0.05 s, summed from frame deltas, from counting as shorter.
  if (auto it = _lastPlayedTimes.find(clipId);
      it != _lastPlayedTimes.end() && now - it->second.playTime < kRepeatWindow - 1e-6)
    return;
  // Only a play that got through is recorded, so dropped ones do not stretch the window: of plays
  // at 0, 0.04 and 0.08 s the second is dropped and the third, 0.08 s after the first, sounds.
  _lastPlayedTimes[clipId] = SoundInfo{clip, &sound, now};

  if (fade) {
    // This path neither activates the object, starts the source nor sets the pitch, so the source
    // has to be playing already to be heard.
    sound.SetVolumeTween(engine::DOFade(*source, sound.volume, kFadeSeconds));
    return;
  }
  sound.KillVolumeTween();
  // If this activation sets off a playOnEnable play, the nested call finds the time stored above
  // and is dropped as a repeat.
  sound.GetGameObject().SetActive(true);
  source->SetVolume(sound.volume);
  source->SetPitch(pitch);
  source->Play();
}

bool SoundManager::PlayMusic(SoundController& sound, float volume) {
  if (!_musicEnabled()) return false;
  engine::AudioSource* source = SourceOrWarn(sound);
  if (_music == &sound && source && source->IsPlaying()) return true;
  if (SoundController* current = _music.Get(); current && current != &sound) StopMusic(current);
  _music = &sound;
  lastMusic = &sound;
  // The track is recorded by now, so Music() and LastMusic() name it even without a source.
  if (!source) return true;
  // A fade-out still pending from an earlier stop must not switch this track off again.
  sound.KillVolumeTween();
  sound.GetGameObject().SetActive(true);
  source->SetVolume(0.0f);
  source->Play();
  sound.SetVolumeTween(engine::DOFade(*source, volume, kFadeSeconds));
  return true;
}

void SoundManager::StopMusic(SoundController* music) {
  if (!music) return;
  engine::AudioSource* source = SourceOrWarn(*music);
  if (!source) return;
  // The callback runs a second later, when the track may have been destroyed; the handle then
  // yields null where a raw pointer would dangle.
  engine::Ref<SoundController> track = music;
  music->SetVolumeTween(engine::DOFade(*source, 0.0f, kFadeSeconds).OnComplete([track] {
    if (SoundController* live = track.Get()) live->GetGameObject().SetActive(false);
  }));
}

void SoundManager::PlayLastMusic() {
  // Goes through the controller, so the track's own volume counts, not one passed to PlayMusic
  // earlier.
  if (SoundController* last = lastMusic.Get()) last->Play();
}

SoundController* SoundManager::GetSound(engine::Template<SoundController> prefab, bool enable) {
  auto* pool = poolManager.Get();
  if (!pool) {
    engine::Log::Warning(*this, "The sound manager has no pool");
    return nullptr;
  }
  return pool->Get<SoundController>(prefab, enable, nullptr);
}

bool SoundManager::GetSound(engine::Template<SoundController> prefab, SoundController*& sound) {
  sound = nullptr;
  if (!prefab) return false;
  auto* pool = poolManager.Get();
  if (!pool) {
    engine::Log::Warning(*this, "The sound manager has no pool");
    return false;
  }
  engine::GameObject* copy = pool->Get(prefab.Asset());
  if (!copy) return false;
  Utils::SetParentReset(copy->GetTransform(), nullptr);
  copy->SetActive(true);
  sound = copy->GetComponent<SoundController>();
  if (sound) return true;
  // Nothing will ever play or stop this copy: hand it straight back.
  pool->Release(*copy);
  return false;
}

bool SoundManager::GetAndPlay(engine::Template<SoundController> sound) {
  SoundController* copy = nullptr;
  if (!GetSound(sound, copy)) return false;
  // True means that a copy was obtained; its play may still be refused by a switch or the repeat
  // window.
  copy->Play();
  return true;
}

bool SoundManager::PlaySound(engine::Template<SoundController> sound, glm::vec3 position) {
  SoundController* copy = nullptr;
  if (!GetSound(sound, copy)) return false;
  copy->GetTransform().SetPosition(position);
  copy->Play();
  return true;
}

void SoundManager::StopAll(SoundType type) {
  auto& scenes = engine::Application::Current().Scenes();
  std::vector<engine::Scene*> loaded = scenes.LoadedScenes();
  loaded.push_back(scenes.PersistentScene());
  // Collected first: a stop may release or destroy its object.
  std::vector<engine::Ref<SoundController>> found;
  for (engine::Scene* scene : loaded)
    for (engine::GameObject* root : scene->RootObjects())
      for (SoundController* sound : root->GetComponentsInChildren<SoundController>(false))
        if (sound->IsActiveAndEnabled() && sound->soundType == type) found.emplace_back(sound);
  // Checked again because an earlier stop in this loop may have destroyed or deactivated a later
  // entry, such as a child of the stopped object.
  for (const auto& sound : found)
    if (SoundController* live = sound.Get(); live && live->IsActiveAndEnabled()) live->Stop();
}

void SoundManager::StopMusic() {
  StopAll(SoundType::Music);
}

void SoundManager::StopSfx() {
  StopAll(SoundType::SFX);
}

void SoundManager::SetMusicEnabled(bool value) {
  musicEnabled.SetValue(value);
  // The switch is already off here, so a play set off by one of these stops is refused. The stop
  // is immediate, without a fade.
  if (!value) StopMusic();
}

void SoundManager::SetSfxEnabled(bool value) {
  sfxEnabled.SetValue(value);
  if (!value) StopSfx();
}

}  // namespace Tessmor::Brackenkit
