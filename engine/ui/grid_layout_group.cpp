/*
 * Arranges children in equal cells. The two input methods turn the child count and the constraint
 * into the width and height to ask for; SetCellsAlongAxis then sizes the children on axis 0 and
 * places them on axis 1. Horizontal work has to come first, because a flexible grid derives its
 * rows from the width the rect has by then.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/rect_transform.h"

namespace engine {

void GridLayoutGroup::SetStartCorner(Corner corner) {
  startCorner_ = corner;
  Touch();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
  startAxis_ = axis;
  Touch();
}
void GridLayoutGroup::SetCellSize(glm::vec2 size) {
  cellSize_ = size;
  Touch();
}
void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
  spacing_ = spacing;
  Touch();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
  constraint_ = constraint;
  Touch();
}
void GridLayoutGroup::SetConstraintCount(int count) {
  // At least 1, because the row and column calculations divide by it.
  constraintCount_ = std::max(1, count);
  Touch();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = int(RectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Rounds up, so 7 children in 3 rows need 3 columns. The 0.001 keeps float error in an exact
    // quotient from adding a column.
    minColumns = preferredColumns = int(std::ceil(float(count) / float(constraintCount_) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children give 4 columns.
    preferredColumns = int(std::ceil(std::sqrt(float(count))));
  }
  float pad = Padding().Horizontal();
  // Each column is counted with a gap and the surplus last gap is taken off: 3 columns of 100 with
  // spacing 10 make 320 plus padding.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * float(minColumns) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * float(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = int(RectChildren().size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = int(std::ceil(float(count) / float(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    float width = OwnRect().Size().x;
    // One spacing is added to the room since n cells have n - 1 gaps: 320 wide with cells of 100
    // and spacing 10 gives 330 / 110 = 3. A rect too narrow for one cell still gets one column.
    int cellCountX = std::max(1, int(std::floor((width - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                (cellSize_.x + spacing_.x))));
    minRows = int(std::ceil(float(count) / float(cellCountX)));
  }
  float minSpace = Padding().Vertical() + (cellSize_.y + spacing_.y) * float(minRows) - spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = RectChildren();
  int count = int(children.size());
  if (axis == 0) {
    // Sizes first; the positions follow with the vertical pass, once heights are known.
    for (RectTransform* child : children) {
      // With both anchors on one point, the size delta is the child's actual size.
      child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  glm::vec2 size = OwnRect().Size();
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    // Integer division rounded up: 7 children in 3 columns take 2 + 1 rows.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    auto fit = [](float room, float pad, float cell, float spacing) {
      // Avoids dividing by zero or a negative step; the unlimited count is clamped to the children
      // further down.
      if (cell + spacing <= 0.0f) return INT_MAX;
      return std::max(1, int(std::floor((room - pad + spacing + 0.001f) / (cell + spacing))));
    };
    cellCountX = fit(size.x, Padding().Horizontal(), cellSize_.x, spacing_.x);
    cellCountY = fit(size.y, Padding().Vertical(), cellSize_.y, spacing_.y);
  }
  // Relies on the order of the Corner values: odd ones are on the right, the last two at the
  // bottom.
  int cornerX = int(startCorner_) % 2;
  int cornerY = int(startCorner_) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts only the cells in use, so that alignment moves the occupied block: 2 children with
    // room for 5 columns give 2.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, int(std::ceil(float(count) / float(cellsPerMainAxis)))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, int(std::ceil(float(count) / float(cellsPerMainAxis)))));
  }
  glm::vec2 required{float(actualX) * cellSize_.x + float(actualX - 1) * spacing_.x,
                     float(actualY) * cellSize_.y + float(actualY - 1) * spacing_.y};
  glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis_ == Axis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used columns: of 3, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxisWithSize(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * float(x), cellSize_.x);
    SetChildAlongAxisWithSize(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * float(y), cellSize_.y);
  }
}

}  // namespace engine
