#pragma once

#include "engine/assets/template_reference.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Brackenkit {
class SoundController;
}

namespace Tessmor::Glimmerfold {

// The game's nine sound templates, by the moment they are played.
struct SoundSettings {
  using Sound = engine::TemplateReference<Brackenkit::SoundController>;

  // A fighter's attack lands.
  Sound hit;
  // A play heals the player.
  Sound heal;
  // A play gives the player armour.
  Sound shield;
  // A drawn rune arrives on the board.
  Sound runeDraw;
  // A rune is clicked.
  Sound runeClick;
  // Each rune of a played hand is scored.
  Sound runeEvaluate;
  // Each coin of the fight-win count-up.
  Sound coin;
  // A shop item is bought.
  Sound purchased;
  // A shop item is clicked.
  Sound itemSelect;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
