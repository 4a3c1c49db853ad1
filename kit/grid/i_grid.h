#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace Tessmor::Brackenkit {

// A rectangular grid of square cells, row by row: index = row · width + column.
template <class T>
class IGrid {
 public:
  virtual ~IGrid() = default;
  // The cells in index order; a slot reads empty once its cell is destroyed.
  virtual const std::vector<engine::Ref<T>>& Cells() const = 0;
  // Columns and rows, both at least 1.
  virtual glm::ivec2 GridSize() const = 0;
  // Edge length of a cell in the owner's local units.
  virtual float CellSize() const = 0;
  // Builds the grid.
  virtual void CreateGrid(glm::ivec2 size, float cellSize) = 0;
};

}  // namespace Tessmor::Brackenkit
