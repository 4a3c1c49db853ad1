/*
 * Refuses to build a grid of plain cells, leaving the stored size and slots unchanged.
 */
#include "kit/grid/grid.h"

#include <stdexcept>

namespace Tessmor::Brackenkit {

void Grid<ICell>::CreateGrid(glm::ivec2 size, float cellSize) {
  (void)size;
  (void)cellSize;
  throw std::logic_error("Grid::CreateGrid is not implemented");
}

}  // namespace Tessmor::Brackenkit
