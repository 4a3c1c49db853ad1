#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class IVisuals;
class JokerAsset;
class ScoringHandAsset;

// The popup that describes the selected shop offer: its kind, name and what it does, faded in and out.
class ItemDescriptionUI : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  // Authored parts.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Text> itemTypeText;
  engine::Ref<engine::Text> itemLabelText;
  engine::Ref<engine::Text> itemDescriptionText;

  // Sets the texts and fades the popup in. A fade still running is stopped first, so the last call wins.
  void Show(const std::string& type, const std::string& label, const std::string& description);
  void Show(const JokerAsset& joker);
  void Show(const ScoringHandAsset& hand);
  // By the visual's owner: a joker or a hand upgrade; anything else leaves the popup as it was.
  void Show(const IVisuals& visuals);
  // Fades the popup out and then deactivates it; a fade still running is stopped first.
  void Hide();

 protected:
  void OnStarted() override;

 private:
  engine::Tween fade_;
};

}  // namespace Tessmor::Glimmerfold
