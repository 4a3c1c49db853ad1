#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tessmor::Brackenkit {

class DialogueController;
class MaskOverlay;

// Holds the scene's dimming mask and dialogue box side by side for whoever needs both.
class OverlayUI : public engine::Component {
 public:
  engine::Ref<MaskOverlay> mask;
  engine::Ref<DialogueController> dialogue;
};

}  // namespace Tessmor::Brackenkit
