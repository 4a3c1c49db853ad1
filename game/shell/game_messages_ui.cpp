/*
 * Turns each message on the shared stream into a row under the container and takes rows out when
 * they expire or the list is deactivated. Activation subscribes and deactivation unsubscribes, so
 * messages published in between get no row. A row calls back into the list when its time is up, so
 * expiry and deactivation both end in the same removal code.
 */
#include "game/shell/game_messages_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/shell/game_message_ui.h"
#include "game/shell/game_messages.h"
#include "kit/services/pool_manager.h"

namespace Tessmor::Glimmerfold {

void GameMessagesUI::OnActivated() {
  // Drops any earlier subscription first; with two alive, each message would add two rows.
  disposables_.Clear();
  GameMessages::Stream()
      .Subscribe([this](const GameMessage& message) { AddItem(message); })
      .AddTo(disposables_);
}

void GameMessagesUI::AddItem(const GameMessage& message) {
  if (!poolManager) {
    engine::Log::Warning("The message list has no pool; the message is not shown");
    return;
  }
  GameMessageUI* row = poolManager->Get<GameMessageUI>(messageUIPrefab, true, nullptr);
  if (!row) return;
  items_.push_back(row);
  row->Set(this, message, kRowSeconds);
  row->GetTransform().SetParent(messageUIContainer.Get(), false);
  if (engine::CanvasGroup* group = row->CanvasGroup()) {
    // Made transparent before it is activated, so the row never shows at full strength ahead of
    // the fade.
    group->SetAlpha(0.0f);
    row->GetGameObject().SetActive(true);
    engine::DOFade(*group, 1.0f, kFadeInSeconds);
  } else {
    row->GetGameObject().SetActive(true);
  }
}

void GameMessagesUI::RemoveItem(GameMessageUI* row) {
  if (!row) return;
  // Also sweeps out references that have become empty, not just the given row.
  std::erase_if(items_, [row](const engine::Ref<GameMessageUI>& item) { return item.Get() == row || !item; });
  row->GetTransform().SetParent(nullptr, true);
  row->GetGameObject().SetActive(false);
}

void GameMessagesUI::OnDeactivated() {
  // Iterates over a copy, because RemoveItem erases from items_ and would invalidate the loop's
  // iterators.
  auto rows = items_;
  for (auto& row : rows) RemoveItem(row.Get());
  items_.clear();
  disposables_.Clear();
}

}  // namespace Tessmor::Glimmerfold
