#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "game/play/hand/board_cell_controller.h"
#include "kit/grid/i_grid.h"

namespace Tessmor::Glimmerfold {

// The rune board: a grid of cells in the board's XZ plane, centred on its origin, built anew whenever
// the board is activated.
class BoardController : public engine::Component, public Brackenkit::IGrid<BoardCellController> {
 public:
  // Columns and rows.
  glm::ivec2 gridSize{5, 2};
  // The cell pitch in the board's local units.
  float cellSize = 1.0f;
  // Instantiated once per cell.
  engine::Template<BoardCellController> cellPrefab;

  const std::vector<engine::Ref<BoardCellController>>& Cells() const override { return cells_; }
  glm::ivec2 GridSize() const override { return gridSize; }
  float CellSize() const override { return cellSize; }

  // Builds the board from `gridSize` and `cellSize`.
  void CreateGrid() { CreateGrid(gridSize, cellSize); }
  // Stores the values and builds the board from them.
  void CreateGrid(glm::ivec2 size, float pitch) override;
  // Destroys the cells. The item visuals lying on them are sent back to their pool first, so none is
  // destroyed with its cell.
  void Cleanup();
  // Empties the slot of every cell.
  void ClearRunes();

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // Takes the visuals off a cell and returns them to their pool.
  static void ReleaseVisuals(BoardCellController& cell);

  std::vector<engine::Ref<BoardCellController>> cells_;
  engine::DisposableBag disposables_;
};

}  // namespace Tessmor::Glimmerfold
