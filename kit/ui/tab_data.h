#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace Tessmor::Brackenkit {

class UiElement;

// One tab of a TabController: the buttons that select it and the view it shows.
struct TabData {
  std::vector<engine::Ref<UiElement>> tabButtons;
  engine::Ref<engine::GameObject> view;
};

}  // namespace Tessmor::Brackenkit
