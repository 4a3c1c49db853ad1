/*
 * Keeps a cell's slot in step with its rune. While activated, the cell watches its own slot; a
 * change lands in RuneChanged, which detaches the old rune's visual and subscribes to the new
 * rune's active flag. A false flag writes null to the slot, which leads back into RuneChanged.
 */
#include "game/play/hand/board_cell_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Tessmor::Glimmerfold {

void BoardCellController::OnActivated() {
  disposables_.Clear();
  // Pairwise hands over the old value with the new one; RuneChanged needs the old rune to detach
  // its visual.
  rune_.AsObservable()
      .Pairwise()
      .Subscribe([this](const engine::Pair<RunePtr>& pair) { RuneChanged(pair.previous, pair.current); })
      .AddTo(disposables_);
}

void BoardCellController::OnDeactivated() {
  runeActiveSub_.Dispose();
  disposables_.Clear();
}

void BoardCellController::RuneChanged(const RunePtr& previous, const RunePtr& current) {
  runeActiveSub_.Dispose();
  if (previous) {
    // The visual may already lie on another cell, so it is detached only while it is a child of
    // this one.
    if (IVisuals* visuals = previous->Visuals(); visuals && visuals->Transform().Parent() == &GetTransform())
      visuals->Transform().SetParent(nullptr, true);
  }
  if (!current) return;
  // The flag's current value arrives at once: an inactive rune empties the slot inside this call, and
  // then the new subscription is no longer wanted.
  engine::Disposable sub = current->IsActive().Subscribe([this](bool value) { RuneActiveChanged(value); });
  if (rune_.Value() == current)
    runeActiveSub_ = std::move(sub);
  else
    sub.Dispose();
}

void BoardCellController::RuneActiveChanged(bool value) {
  if (!rune_.Value()) {
    engine::Log::Warning("Rune is not set!");
    ClearRune();
    return;
  }
  if (!value) rune_.SetValue(nullptr);
}

void BoardCellController::ClearRune() {
  rune_.SetValue(nullptr);
  runeActiveSub_.Dispose();
}

}  // namespace Tessmor::Glimmerfold
