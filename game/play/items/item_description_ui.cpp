/*
 * Fills three texts and fades a canvas group in or out with a single tween, held in fade_. The
 * overloads for assets and visuals all end in the Show that takes three strings. Show and Hide
 * both kill fade_ first, so a Hide still in progress can't deactivate the popup after a later
 * Show.
 */
#include "game/play/items/item_description_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/play/items/hand_upgrade_rune.h"
#include "game/rules/i_visuals.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

void ItemDescriptionUI::OnStarted() {
  GetGameObject().SetActive(false);
}

void ItemDescriptionUI::Show(const std::string& type, const std::string& label, const std::string& description) {
  fade_.Kill();
  if (engine::Text* text = itemTypeText.Get()) text->SetText(type);
  if (engine::Text* text = itemLabelText.Get()) text->SetText(label);
  if (engine::Text* text = itemDescriptionText.Get()) text->SetText(description);
  GetGameObject().SetActive(true);
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    // The fade starts from 0 even when the popup is already visible, so a new selection fades in
    // afresh.
    group->SetAlpha(0.0f);
    fade_ = engine::DOFade(*group, 1.0f, kFadeSeconds);
  }
}

void ItemDescriptionUI::Show(const JokerAsset& joker) {
  Show("Joker", joker.label, joker.description);
}

void ItemDescriptionUI::Show(const ScoringHandAsset& hand) {
  Show("Upgrade", hand.Label(), "Upgrade " + hand.Label() + " by 1 Level");
}

void ItemDescriptionUI::Show(const IVisuals& visuals) {
  IWithVisuals* owner = visuals.Owner();
  if (auto* joker = dynamic_cast<Joker*>(owner); joker && joker->asset) {
    Show(*joker->asset);
  } else if (auto* upgrade = dynamic_cast<HandUpgradeRune*>(owner); upgrade && upgrade->asset) {
    Show(*upgrade->asset);
  }
}

void ItemDescriptionUI::Hide() {
  fade_.Kill();
  engine::CanvasGroup* group = canvasGroup.Get();
  // Without a canvas group there is nothing to fade, so the popup goes off at once.
  if (!group) {
    GetGameObject().SetActive(false);
    return;
  }
  // The callback captures a Ref and tests it, not a raw this, because the popup may be gone when
  // the fade ends.
  engine::Ref<engine::GameObject> object(&GetGameObject());
  fade_ = engine::DOFade(*group, 0.0f, kFadeSeconds).OnComplete([object] {
    if (engine::GameObject* popup = object.Get()) popup->SetActive(false);
  });
}

}  // namespace Tessmor::Glimmerfold
