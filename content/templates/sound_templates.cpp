/*
 * Registers one template per row of a table of sounds. A template's builder creates an object with
 * an AudioSource holding the clip and a SoundController set from the row, and the sound type
 * decides both looping and the stop action. Adding a sound takes a new row and a clip that
 * AudioClips can load under its name.
 */
#include "content/templates/sound_templates.h"

#include <string>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "kit/audio/sound_controller.h"

namespace Tessmor::Glimmerfold {
namespace {

struct SoundEntry {
  const char* templateName;
  const char* clip;
  Brackenkit::SoundType type;
  float volume;
  bool randomPitch;
  // Sounds that their users take out activated play by themselves.
  bool playOnEnable = false;
};

// Rows are filled by position, so their values must follow the order of the fields. Just the hit
// gives the sixth value; the others keep playOnEnable at false.
const SoundEntry kSounds[] = {
    {"SoundHit", "hit", Brackenkit::SoundType::SFX, 0.9f, true, true},
    {"SoundHeal", "heal", Brackenkit::SoundType::SFX, 0.8f, false},
    {"SoundShield", "shield", Brackenkit::SoundType::SFX, 0.8f, false},
    {"SoundRuneDraw", "runeDraw", Brackenkit::SoundType::SFX, 0.6f, true},
    {"SoundRuneClick", "runeClick", Brackenkit::SoundType::SFX, 0.7f, true},
    {"SoundRuneEvaluate", "runeEvaluate", Brackenkit::SoundType::SFX, 0.8f, true},
    {"SoundCoin", "coin", Brackenkit::SoundType::SFX, 0.8f, true},
    {"SoundPurchased", "purchased", Brackenkit::SoundType::SFX, 0.9f, false},
    {"SoundItemSelect", "itemSelect", Brackenkit::SoundType::SFX, 0.7f, false},
    {"SoundClick", "click", Brackenkit::SoundType::SFX, 0.6f, true},
    {"MusicMain", "music", Brackenkit::SoundType::Music, 0.5f, false},
};

}  // namespace

void RegisterSoundTemplates() {
  for (const SoundEntry& entry : kSounds) {
    // Captures the row by value, as the builder may run after the loop has moved on. The copied
    // name pointers stay valid because they point at string literals.
    engine::TemplateAsset::Register(entry.templateName, [entry](engine::GameObject* parent) {
      auto* object = engine::GameObject::Create(entry.templateName, parent);
      auto* source = object->AddComponent<engine::AudioSource>();
      source->SetClip(engine::AudioClips::Load(entry.clip));
      source->SetLoop(entry.type == Brackenkit::SoundType::Music);
      auto* sound = object->AddComponent<Brackenkit::SoundController>();
      sound->soundType = entry.type;
      sound->volume = entry.volume;
      sound->useRandomPitch = entry.randomPitch;
      sound->playOnEnable = entry.playOnEnable;
      sound->randomPitch = {0.92f, 1.08f};
      // Music loops and so has no natural end, which is why it gets no stop action; effects are
      // played once and get Disable.
      sound->stopAction = entry.type == Brackenkit::SoundType::Music ? Brackenkit::StopActions::None
                                                                     : Brackenkit::StopActions::Disable;
      return object;
    });
  }
}

}  // namespace Tessmor::Glimmerfold
