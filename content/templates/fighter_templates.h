#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Tessmor::Glimmerfold {

class EntityStatsUI;

// The names of the fighter family's templates.
namespace FighterTemplates {
inline constexpr const char* kPlayerCharacter = "PlayerCharacter";
inline constexpr const char* kHitEffect = "HitEffect";
// The clips every fighter has.
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kHit = "Hit";
inline constexpr const char* kDeath = "Death";
// Every enemy template, and every level environment.
const std::vector<std::string>& EnemyNames();
const std::vector<std::string>& EnvironmentNames();
}  // namespace FighterTemplates

// Registers the player character, the enemies, the hit effect and the level environments. Each
// fighter is drawn from parts (discs and boxes) that its four clips move, turn, scale and tint.
void RegisterFighterTemplates();

// A fighter's stats panel under `parent` (a canvas or a rectangle in one): name, health bars and
// number, armour box, in a panel of `kStatsPanelWidth` × `kStatsPanelHeight`. Anchored at `anchor` of
// the parent, centred `offset` from it.
inline constexpr float kStatsPanelWidth = 440.0f;
inline constexpr float kStatsPanelHeight = 130.0f;
EntityStatsUI* BuildEntityStatsPanel(engine::GameObject* parent, const std::string& name, float anchorX,
                                     float anchorY, float offsetX, float offsetY);

}  // namespace Tessmor::Glimmerfold
