#include "content/templates/board_templates.h"

#include <algorithm>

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

const glm::vec4 kSlotColor{0.16f, 0.18f, 0.30f, 1.0f};

engine::GameObject* BuildCell(engine::GameObject* parent) {
  auto* cell = engine::GameObject::Create("BoardCell", parent);
  cell->AddComponent<BoardCellController>();
  // The slot lies in the cell's plane, under the rune.
  auto* slot = engine::GameObject::Create("Slot", cell);
  slot->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  slot->GetTransform().SetLocalPosition({0.0f, -0.05f, 0.0f});
  slot->GetTransform().SetLocalScale(glm::vec3(board::kCellSize * 0.9f));
  auto* mesh = slot->AddComponent<engine::MeshRenderer>();
  mesh->SetShape(engine::MeshShape::Quad);
  mesh->SetColor(kSlotColor);
  mesh->SetSortingOrder(-10);
  return cell;
}

}  // namespace

void RegisterBoardTemplates() { engine::TemplateAsset::Register(board::kBoardCellTemplate, BuildCell); }

HandParts BuildHand(engine::GameObject* parent, int32_t maxHandSize) {
  HandParts parts;
  auto* hand = engine::GameObject::Create("HandContainer", parent);
  // Up towards the camera, which looks along +z: the board's rows run up the screen.
  hand->GetTransform().SetLocalPosition({0.0f, board::kBoardCentreY, 0.0f});
  hand->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  parts.handContainer = &hand->GetTransform();

  auto* boardObject = engine::GameObject::Create("Board", hand);
  auto* grid = boardObject->AddComponent<BoardController>();
  grid->gridSize = board::GridSizeFor(maxHandSize);
  grid->cellSize = board::kCellSize;
  grid->cellPrefab = engine::Template<BoardCellController>(engine::TemplateAsset::Find(board::kBoardCellTemplate));
  parts.board = grid;

  // The runes come from the lower right corner, as if dealt from a pile.
  auto* spawn = engine::GameObject::Create("RuneSpawnPoint", parent);
  spawn->GetTransform().SetLocalPosition({5.5f, board::kBoardCentreY - 4.5f, 0.0f});
  parts.runeSpawnPoint = &spawn->GetTransform();

  auto* jokers = engine::GameObject::Create("Jokers", parent);
  const float boardTop = board::kBoardCentreY + grid->gridSize.y * board::kCellSize * 0.5f;
  jokers->GetTransform().SetLocalPosition({0.0f, boardTop + 1.0f, 0.0f});
  jokers->GetTransform().SetLocalScale(glm::vec3(board::kJokerRowScale));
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
