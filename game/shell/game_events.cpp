/*
 * Ends the five subjects and the shared list together when the hub is deactivated.
 */
#include "game/shell/game_events.h"

namespace Tessmor::Glimmerfold {

void GameEvents::OnDeactivated() {
  click_.Dispose();
  drag_.Dispose();
  beginDrag_.Dispose();
  endDrag_.Dispose();
  selectedItems_.Dispose();
  uiClick_.Dispose();
}

}  // namespace Tessmor::Glimmerfold
