/*
 * Ties one row to its list: the duration becomes an absolute end time, and the first update after
 * that time hands the row back to the list for removal.
 */
#include "game/shell/game_message_ui.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/shell/game_messages.h"
#include "game/shell/game_messages_ui.h"

namespace Tessmor::Glimmerfold {

void GameMessageUI::Set(GameMessagesUI* controller, const GameMessage& message, float duration) {
  controller_ = controller;
  if (text) text->SetText(message.Message());
  endTime_ = engine::Time::Now() + duration;
}

void GameMessageUI::OnAfterUpdate() {
  if (endTime_ < engine::Time::Now() && controller_) controller_->RemoveItem(this);
}

}  // namespace Tessmor::Glimmerfold
