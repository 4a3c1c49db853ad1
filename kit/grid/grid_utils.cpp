/*
 * Converts between cells and points: one way gives a cell's centre in local space, the other turns
 * a world position into column and row.
 */
#include "kit/grid/grid_utils.h"

namespace Tessmor::Brackenkit {

bool GridUtils::GetCellPosition(glm::ivec2 gridSize, float cellSize, glm::ivec2 gridPos, glm::vec3& cellPos) {
  if (!IsInGrid(gridSize, gridPos)) {
    cellPos = glm::vec3(0.0f);
    return false;
  }
  const float half = cellSize * 0.5f;
  // With width 3 and cell size 1, column 0 lies at 0 - 1.5 + 0.5 = -1.
  cellPos = {
      static_cast<float>(gridPos.x) * cellSize - static_cast<float>(gridSize.x) * cellSize * 0.5f + half,
      0.0f,
      static_cast<float>(gridPos.y) * cellSize - static_cast<float>(gridSize.y) * cellSize * 0.5f + half};
  return true;
}

bool GridUtils::WorldToGrid(const engine::Transform& transform, glm::vec3 worldMin, float cellSize,
                            glm::vec3 worldPosition, glm::ivec2& gridPosition) {
  glm::vec3 up = transform.Up();
  const float length = glm::length(up);
  // A near-zero up vector gives a zero normal, which leaves the point unprojected.
  const glm::vec3 normal = length > 1e-5f ? up / length : glm::vec3(0.0f);
  const glm::vec3 origin = transform.Position();
  // Straight down (along the grid's normal) onto its plane.
  const glm::vec3 onPlane =
      worldPosition - normal * (glm::dot(worldPosition, normal) - glm::dot(origin, normal));
  const glm::vec3 local = transform.InverseTransformVector(onPlane - worldMin);
  // Floor rather than truncation, so -0.5 gives -1, outside the grid, and not 0.
  gridPosition = {static_cast<int32_t>(std::floor(local.x / cellSize)),
                  static_cast<int32_t>(std::floor(local.z / cellSize))};
  return true;
}

}  // namespace Tessmor::Brackenkit
