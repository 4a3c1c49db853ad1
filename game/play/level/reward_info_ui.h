#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class IHasInfo;

// The card that shows one reward of a won level: its icon, "New " and its category, its name and its
// description.
class RewardInfoUI : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> categoryText;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::Text> descriptionText;

  // Fills the card with the reward, punches the icon and plays a medium haptic; complete at once. An icon
  // whose picture cannot be found is logged once and leaves the card without one: the image draws nothing.
  engine::Task<void> Show(const IHasInfo& infoItem);

 private:
  engine::Tween punch;
};

}  // namespace Tessmor::Glimmerfold
