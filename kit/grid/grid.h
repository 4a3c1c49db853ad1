#pragma once

#include <algorithm>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "kit/grid/i_cell.h"
#include "kit/grid/i_grid.h"

namespace Tessmor::Brackenkit {

namespace detail {
// What every grid stores: its size, its cell size and its cell slots.
template <class T>
class GridStorage : public IGrid<T> {
 public:
  // Keeps both values and makes size.y · size.x empty cell slots.
  GridStorage(glm::ivec2 size, float cellSize)
      : size(size), cellSize(cellSize), cellData(static_cast<size_t>(std::max(size.x * size.y, 0))) {}

  const std::vector<engine::Ref<T>>& Cells() const override { return cellData; }
  glm::ivec2 GridSize() const override { return size; }
  float CellSize() const override { return cellSize; }

 protected:
  glm::ivec2 size;
  float cellSize;
  std::vector<engine::Ref<T>> cellData;
};
}  // namespace detail

// A grid that stores its size, cell size and cell slots; subclasses say how it is built.
template <class T = ICell>
class Grid : public detail::GridStorage<T> {
 public:
  using detail::GridStorage<T>::GridStorage;
};

// The grid of plain cells (`Grid<>`), whose building is not implemented.
template <>
class Grid<ICell> : public detail::GridStorage<ICell> {
 public:
  using GridStorage::GridStorage;
  // Always fails with std::logic_error.
  void CreateGrid(glm::ivec2 size, float cellSize) override;
};

}  // namespace Tessmor::Brackenkit
