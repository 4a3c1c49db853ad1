#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class BoardController;
class DeckController;
class PlayerController;

namespace board {

// The board cell template: a cell with a faint slot under the rune that lies on it.
inline constexpr const char* kBoardCellTemplate = "BoardCell";
// Columns of the board; the rows follow from the largest hand.
inline constexpr int32_t kColumns = 5;
// The cell pitch in the hand's units: a rune visual and a margin round it.
inline constexpr float kCellSize = 0.45f;
// The board's own scale in the hand. The tutorial cuts its board hole around a box of the board's own
// space, 2 wide and 0.3 high, centred 0.25 below the board's middle; at this scale the box covers the
// first row of a three-row board. The cells undo the scale, so runes and slots keep their size.
inline constexpr float kBoardScale = 1.8f;
// The scale of the hand (board and runes) as the fight camera sees it, in world units per board unit.
inline constexpr float kHandScale = 4.0f;
// Where the lowest edge of the board lies in the world: just above the attack button. The board grows
// upwards with its rows.
inline constexpr float kBoardBottomY = -7.7f;
// The joker row's scale: its jokers stand 0.15 of its units apart, so a full row of ten spans the
// screen's width.
inline constexpr float kJokerRowScale = 7.0f;
// The room between the board's top edge and the joker cards' lower edge, in world units.
inline constexpr float kJokerRowGap = 0.1f;

// The board's size in cells for a hand of at most `maxHandSize` runes.
glm::ivec2 GridSizeFor(int32_t maxHandSize);

}  // namespace board

// The parts of a fight's hand, as a stage template wires them.
struct HandParts {
  // Faces the camera: its up axis points at it; runes are dragged in its plane.
  engine::Ref<engine::Transform> handContainer;
  engine::Ref<BoardController> board;
  engine::Ref<engine::Transform> runeSpawnPoint;
  engine::Ref<engine::Transform> jokersContainer;
  engine::Ref<DeckController> deckController;
  engine::Ref<PlayerController> playerController;
};

// Registers the board cell template.
void RegisterBoardTemplates();
// Builds a fight's hand under `parent`: the hand container with the board sized for `maxHandSize`
// runes, the rune spawn point, the joker row and the deck and player controllers, wired to each other.
// The attack button is the caller's.
HandParts BuildHand(engine::GameObject* parent, int32_t maxHandSize);

}  // namespace Tessmor::Glimmerfold
