#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace Tessmor::Brackenkit {

// One cell of a grid: its index and its (column, row) position.
class ICell {
 public:
  virtual ~ICell() = default;
  virtual int32_t Index() const = 0;
  virtual void SetIndex(int32_t index) = 0;
  virtual glm::ivec2 GridPosition() const = 0;
  virtual void SetGridPosition(glm::ivec2 position) = 0;
};

}  // namespace Tessmor::Brackenkit
