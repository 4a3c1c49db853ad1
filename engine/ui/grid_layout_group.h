#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/layout_group.h"

namespace engine {

// Lays its children out in a grid of equal cells, filling rows (or columns) from a start corner. The
// number of columns or rows can be fixed, or follows from the room available.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  Axis StartAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis);
  glm::vec2 CellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 size);
  glm::vec2 Spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 spacing);
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  // The fixed number of columns or rows (at least 1).
  int ConstraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);

  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  glm::vec2 cellSize_{100.0f, 100.0f};
  glm::vec2 spacing_{0.0f};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
