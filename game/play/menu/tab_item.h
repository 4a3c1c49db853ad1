#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

// One tab of the main menu: the buttons that select it and what it shows while selected.
struct TabItem {
  std::vector<engine::Ref<Brackenkit::UiElement>> buttons;
  std::vector<engine::Ref<engine::GameObject>> toggleElements;
};

}  // namespace Tessmor::Glimmerfold
