#pragma once

namespace Tessmor::Glimmerfold {

// Registers the game's sound templates ("SoundHit", "SoundClick", "MusicMain"…): each an audio source
// with its synthesized clip and a SoundController.
void RegisterSoundTemplates();

}  // namespace Tessmor::Glimmerfold
