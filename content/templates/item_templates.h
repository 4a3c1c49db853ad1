#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class AssetDatabase;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tessmor::Glimmerfold {

// The names of the item family's templates.
namespace ItemTemplates {
inline constexpr const char* kRuneVisuals = "RuneVisuals";
inline constexpr const char* kHandUpgradeRuneVisuals = "HandUpgradeRuneVisuals";
inline constexpr const char* kShopItemSlot = "ShopItemSlot";
// The natural sizes of the item visuals, in world units: a shop lays them out at a larger scale.
inline constexpr glm::vec2 kRuneSize{0.3f, 0.4f};
inline constexpr glm::vec2 kJokerSize{0.36f, 0.48f};
inline constexpr glm::vec2 kUpgradeSize{0.36f, 0.36f};
// A joker's card (and a hand upgrade's, which shares the shop's slots with it) is drawn at this share of
// its natural size: the fight's row of jokers stands them 0.15 of its units apart, which a card keeps
// to only at this size. A shop slot scales its card back to the natural size.
inline constexpr float kCardScale = 0.33f;
// The gold trim round a joker's card, added to its natural width and height.
inline constexpr float kCardTrim = 0.025f;
}  // namespace ItemTemplates

// Registers the rune visual, the hand-upgrade visual, the shop slot and one visual per joker of the
// database (under the name its asset gives, showing its icon and name).
void RegisterItemTemplates(const engine::AssetDatabase& database);

}  // namespace Tessmor::Glimmerfold
