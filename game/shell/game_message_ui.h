#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class GameMessage;
class GameMessagesUI;

// One row of the on-screen message list: a label in a fade group that asks its list to remove it once
// its time is up.
class GameMessageUI : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> text;

  engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
  // Remembers the list, shows the text and sets the row to go away `duration` seconds from now.
  void Set(GameMessagesUI* controller, const GameMessage& message, float duration);
  double EndTime() const { return endTime_; }

 protected:
  void OnAfterUpdate() override;

 private:
  double endTime_ = 0.0;
  engine::Ref<GameMessagesUI> controller_;
};

}  // namespace Tessmor::Glimmerfold
