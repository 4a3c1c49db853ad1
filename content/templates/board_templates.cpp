#include "content/templates/board_templates.h"

#include <algorithm>

#include "content/templates/item_templates.h"
#include "content/templates/template_building.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/world/mesh_renderer.h"
#include "game/play/hand/board_cell_controller.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/hand/player_controller.h"

namespace Tessmor::Glimmerfold {

namespace board {

glm::ivec2 GridSizeFor(int32_t maxHandSize) {
  const int32_t rows = std::max(1, (std::max(maxHandSize, 1) + kColumns - 1) / kColumns);
  return {kColumns, rows};
}

}  // namespace board

namespace {

// The world height of the top edge of a board of `rows` rows, and of its middle.
float BoardTopY(int32_t rows) {
  return board::kBoardBottomY + static_cast<float>(rows) * board::kCellSize * board::kHandScale;
}
float BoardCentreY(int32_t rows) {
  return (board::kBoardBottomY + BoardTopY(rows)) * 0.5f;
}
// The world height of the middle of the joker row, just above the board.
float JokerRowY(int32_t rows) {
  const float cardHalfHeight = (ItemTemplates::kJokerSize.y + ItemTemplates::kCardTrim) * ItemTemplates::kCardScale *
                               board::kJokerRowScale * 0.5f;
  return BoardTopY(rows) + board::kJokerRowGap + cardHalfHeight;
}

// A new object starts at the world's identity pose; an authored part takes its pose in its parent.
void Place(engine::GameObject* object, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f),
           glm::vec3 scale = glm::vec3(1.0f)) {
  engine::Transform& transform = object->GetTransform();
  transform.SetLocalPosition(position);
  transform.SetLocalEulerAngles(euler);
  transform.SetLocalScale(scale);
}

const glm::vec4 kSlotColor{0.12f, 0.13f, 0.23f, 1.0f};

engine::GameObject* BuildCell(engine::GameObject* parent) {
  auto* cell = engine::GameObject::Create("BoardCell", parent);
  // The board lies in the hand's plane, its up axis at the camera; a cell turns back upright, so that a
  // rune laid on it with no turn of its own shows its face to the camera.
  Place(cell, glm::vec3(0.0f), {90.0f, 0.0f, 0.0f}, glm::vec3(1.0f / board::kBoardScale));
  cell->AddComponent<BoardCellController>();
  // The slot, just behind the rune.
  engine::MeshRenderer* slot =
      MakeMesh(cell, "Slot", {0.0f, 0.0f, 0.05f}, {board::kCellSize * 0.8f, board::kCellSize * 0.93f, 1.0f},
               kSlotColor, engine::MeshShape::Quad, -10);
  slot->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return cell;
}

}  // namespace

void RegisterBoardTemplates() { engine::TemplateAsset::Register(board::kBoardCellTemplate, BuildCell); }

HandParts BuildHand(engine::GameObject* parent, int32_t maxHandSize) {
  // The board builds its cells when activated, so it must be wired first.
  engine::BuildScope build;
  HandParts parts;
  auto* hand = engine::GameObject::Create("HandContainer", parent);
  // Up towards the camera, which looks along +z: the board's rows run up the screen.
  const int32_t rows = board::GridSizeFor(maxHandSize).y;
  Place(hand, {0.0f, BoardCentreY(rows), 0.0f}, {-90.0f, 0.0f, 0.0f}, glm::vec3(board::kHandScale));
  parts.handContainer = &hand->GetTransform();

  auto* boardObject = engine::GameObject::Create("Board", hand);
  Place(boardObject, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(board::kBoardScale));
  auto* grid = boardObject->AddComponent<BoardController>();
  grid->gridSize = board::GridSizeFor(maxHandSize);
  grid->cellSize = board::kCellSize / board::kBoardScale;
  grid->cellPrefab = engine::Template<BoardCellController>(engine::TemplateAsset::Find(board::kBoardCellTemplate));
  parts.board = grid;

  // The runes come from the draw pile in the lower right corner.
  auto* spawn = engine::GameObject::Create("RuneSpawnPoint", parent);
  Place(spawn, {4.6f, board::kBoardBottomY - 0.9f, 0.0f});
  parts.runeSpawnPoint = &spawn->GetTransform();

  auto* jokers = engine::GameObject::Create("Jokers", parent);
  Place(jokers, {0.0f, JokerRowY(rows), 0.0f}, glm::vec3(0.0f), glm::vec3(board::kJokerRowScale));
  parts.jokersContainer = &jokers->GetTransform();

  auto* controllers = engine::GameObject::Create("PlayerController", parent);
  auto* deck = controllers->AddComponent<DeckController>();
  auto* player = controllers->AddComponent<PlayerController>();
  deck->runeSpawnPoint = parts.runeSpawnPoint;
  deck->board = grid;
  deck->playerController = player;
  player->deckController = deck;
  player->handContainer = parts.handContainer;
  player->jokersContainer = parts.jokersContainer;
  parts.deckController = deck;
  parts.playerController = player;
  return parts;
}

}  // namespace Tessmor::Glimmerfold
