/*
 * Builds the board's cells and tears them down without losing the rune visuals lying on them.
 * Activation runs CreateGrid, which first calls Cleanup: a live cell gives up its visuals, empties
 * its slot and is destroyed, in that order.
 */
#include "game/play/hand/board_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/rules/i_visuals.h"
#include "game/rules/visuals_owner.h"
#include "kit/grid/grid_utils.h"

namespace Tessmor::Glimmerfold {

void BoardController::OnActivated() { CreateGrid(gridSize, cellSize); }

void BoardController::OnDeactivated() { disposables_.Clear(); }

void BoardController::CreateGrid(glm::ivec2 size, float pitch) {
  Cleanup();
  gridSize = size;
  cellSize = pitch;
  // A zero or negative side gives an empty board.
  const int32_t count = size.x > 0 && size.y > 0 ? size.x * size.y : 0;
  cells_.assign(static_cast<size_t>(count), nullptr);
  for (int32_t i = 0; i < count; ++i) {
    BoardCellController* cell = cellPrefab.Instantiate(&GetGameObject());
    cells_[static_cast<size_t>(i)] = cell;
    // A cell that could not be made keeps its null entry, so that the position in `cells_` still
    // equals the cell's index.
    if (!cell) continue;
    // On a 5 by 2 board, index 7 is column 2, row 1.
    const glm::ivec2 gridPos = Brackenkit::GridUtils::IndexToGridPos(size, i);
    cell->SetIndex(i);
    cell->SetGridPosition(gridPos);
    glm::vec3 centre(0.0f);
    if (Brackenkit::GridUtils::GetCellPosition(size, pitch, gridPos, centre))
      cell->GetTransform().SetPosition(GetTransform().TransformPoint(centre));
  }
}

void BoardController::Cleanup() {
  for (const engine::Ref<BoardCellController>& slot : cells_) {
    BoardCellController* cell = slot.Get();
    if (!cell) {
      engine::Log::Info("Could not find object for cell!");
      continue;
    }
    ReleaseVisuals(*cell);
    cell->ClearRune();
    engine::Destroy(&cell->GetGameObject());
  }
  cells_.clear();
}

void BoardController::ClearRunes() {
  for (const engine::Ref<BoardCellController>& slot : cells_)
    if (BoardCellController* cell = slot.Get()) cell->ClearRune();
}

void BoardController::ReleaseVisuals(BoardCellController& cell) {
  for (IVisuals* visuals : cell.GetGameObject().GetComponentsInChildren<IVisuals>(true)) {
    visuals->Transform().SetParent(nullptr, true);
    // Clearing through the owner also makes the rune let go of the visual. An owner that no longer
    // refers to this visual is left alone, and the visual clears itself.
    auto* owner = dynamic_cast<VisualsOwner*>(visuals->Owner());
    if (owner && owner->Visuals() == visuals)
      owner->ClearVisuals();
    else
      visuals->Clear();
  }
}

}  // namespace Tessmor::Glimmerfold
