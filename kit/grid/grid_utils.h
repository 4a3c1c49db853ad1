#pragma once

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "kit/grid/i_grid.h"

namespace Tessmor::Brackenkit {

// Arithmetic of rectangular grids of square cells lying in the XZ plane of their owner, centred on its
// origin, with rows along local z. Positions are (column, row); a position is inside when
// 0 ≤ x < width and 0 ≤ y < height.
class GridUtils {
 public:
  GridUtils() = delete;

  // (index mod width, index div width); no bounds test. The width must not be 0.
  static glm::ivec2 IndexToGridPos(glm::ivec2 gridSize, int32_t index) {
    return {index % gridSize.x, index / gridSize.x};
  }
  // Inside: the index and true. Outside: -1 and false.
  static bool GridPosToIndex(glm::ivec2 gridSize, glm::ivec2 gridPos, int32_t& index) {
    if (!IsInGrid(gridSize, gridPos)) {
      index = -1;
      return false;
    }
    index = gridPos.y * gridSize.x + gridPos.x;
    return true;
  }
  static bool IsInGrid(glm::ivec2 gridSize, glm::ivec2 gridPos) {
    return gridPos.x >= 0 && gridPos.x < gridSize.x && gridPos.y >= 0 && gridPos.y < gridSize.y;
  }
  // The grid's minimum corner in local space.
  static glm::vec3 Min(glm::ivec2 gridSize, float cellSize) {
    return {-static_cast<float>(gridSize.x) * cellSize * 0.5f, 0.0f,
            -static_cast<float>(gridSize.y) * cellSize * 0.5f};
  }
  // Inside: the cell's centre in local space and true. Outside: the origin and false.
  static bool GetCellPosition(glm::ivec2 gridSize, float cellSize, glm::ivec2 gridPos, glm::vec3& cellPos);

  template <class T>
  static bool GetCell(const IGrid<T>& grid, glm::ivec2 gridPos, T*& cell) {
    int32_t index = -1;
    if (!GridPosToIndex(grid.GridSize(), gridPos, index) ||
        static_cast<size_t>(index) >= grid.Cells().size()) {
      cell = nullptr;
      return false;
    }
    cell = grid.Cells()[static_cast<size_t>(index)].Get();
    return true;
  }
  template <class T>
  static bool GetCellPosition(const IGrid<T>& grid, glm::ivec2 gridPos, glm::vec3& cellPos) {
    return GetCellPosition(grid.GridSize(), grid.CellSize(), gridPos, cellPos);
  }
  template <class T>
  static bool GridPosToIndex(const IGrid<T>& grid, glm::ivec2 gridPos, int32_t& index) {
    return GridPosToIndex(grid.GridSize(), gridPos, index);
  }
  template <class T>
  static glm::ivec2 IndexToGridPos(const IGrid<T>& grid, int32_t index) {
    return IndexToGridPos(grid.GridSize(), index);
  }
  template <class T>
  static bool IsInGrid(const IGrid<T>& grid, glm::ivec2 gridPos) {
    return IsInGrid(grid.GridSize(), gridPos);
  }
  // The minimum corner; a grid that is a scene component gives it as a world position.
  template <class T>
  static glm::vec3 Min(const IGrid<T>& grid) {
    glm::vec3 local = Min(grid.GridSize(), grid.CellSize());
    if (const auto* owner = dynamic_cast<const engine::Component*>(&grid))
      return owner->GetTransform().TransformPoint(local);
    return local;
  }
  // The cell under a world position, projected onto the grid's plane first. No bounds test: callers
  // check the result with IsInGrid. False only for a grid that is not a scene component.
  template <class T>
  static bool WorldToGrid(const IGrid<T>* grid, glm::vec3 worldPosition, glm::ivec2& gridPosition) {
    gridPosition = {0, 0};
    const auto* owner = dynamic_cast<const engine::Component*>(grid);
    if (!owner) return false;
    return WorldToGrid(owner->GetTransform(), Min(*grid), grid->CellSize(), worldPosition, gridPosition);
  }

 private:
  static bool WorldToGrid(const engine::Transform& transform, glm::vec3 worldMin, float cellSize,
                          glm::vec3 worldPosition, glm::ivec2& gridPosition);
};

}  // namespace Tessmor::Brackenkit
