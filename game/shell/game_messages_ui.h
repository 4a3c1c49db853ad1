#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"

namespace engine {
class RectTransform;
}

namespace Tessmor::Brackenkit {
class PoolManager;
}

namespace Tessmor::Glimmerfold {

class GameMessage;
class GameMessageUI;

// The on-screen list of game messages: each message shows as a row for 6 s, faded in over 0.5 s.
class GameMessagesUI : public engine::Component {
 public:
  static constexpr float kRowSeconds = 6.0f;
  static constexpr float kFadeInSeconds = 0.5f;

  // Authored.
  engine::Template<GameMessageUI> messageUIPrefab;
  engine::Ref<engine::RectTransform> messageUIContainer;
  engine::Ref<Brackenkit::PoolManager> poolManager;

  void AddItem(const GameMessage& message);
  void RemoveItem(GameMessageUI* row);
  // The rows shown, oldest first.
  const std::vector<engine::Ref<GameMessageUI>>& Items() const { return items_; }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  std::vector<engine::Ref<GameMessageUI>> items_;
  engine::DisposableBag disposables_;
};

}  // namespace Tessmor::Glimmerfold
