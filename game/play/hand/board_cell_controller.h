#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/rules/rune.h"
#include "kit/grid/i_cell.h"

namespace Tessmor::Glimmerfold {

// One cell of the rune board. Its slot holds the rune laid on it and lets the rune go as soon as the
// rune's active flag reads false; the rune's visual is a child of the cell while the rune lies on it.
class BoardCellController : public engine::Component, public Brackenkit::ICell {
 public:
  int32_t Index() const override { return index_; }
  void SetIndex(int32_t index) override { index_ = index; }
  glm::ivec2 GridPosition() const override { return gridPosition_; }
  void SetGridPosition(glm::ivec2 position) override { gridPosition_ = position; }

  // The rune assigned to the cell, or nullptr.
  engine::ReactiveProperty<RunePtr>& Rune() { return rune_; }
  const engine::ReactiveProperty<RunePtr>& Rune() const { return rune_; }
  // Empties the slot and stops watching the rune's active flag.
  void ClearRune();

  // The slot changed from `previous` to `current`.
  void RuneChanged(const RunePtr& previous, const RunePtr& current);
  // The active flag of the assigned rune changed.
  void RuneActiveChanged(bool value);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  int32_t index_ = 0;
  glm::ivec2 gridPosition_{0, 0};
  engine::ReactiveProperty<RunePtr> rune_{nullptr};
  engine::Disposable runeActiveSub_;
  engine::DisposableBag disposables_;
};

}  // namespace Tessmor::Glimmerfold
