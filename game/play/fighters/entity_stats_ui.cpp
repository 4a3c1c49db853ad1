/*
 * Keeps a fighter's panel in step with the stats it is bound to. Set subscribes one update method
 * to each of four stat values and then calls each once itself, so the panel starts out current.
 * Updates skip any widget reference that is empty. The subscriptions share one bag, which
 * rebinding and deactivation both clear.
 */
#include "game/play/fighters/entity_stats_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/rules/entity_stats.h"
#include "kit/util/utils.h"

namespace Tessmor::Glimmerfold {

std::string EntityStatsUI::FormatStat(float value) {
  // The labels' one number form, as the "{0}" placeholders write it.
  return engine::Text::FormatNumber(Brackenkit::Utils::RoundTo(value, 1));
}

// A null `newStats` only unbinds; the widgets are not reset.
void EntityStatsUI::Set(std::shared_ptr<Stages::EntityStats> newStats) {
  stats = std::move(newStats);
  disposables.Clear();
  if (!stats) return;
  stats->MaxHealth().Subscribe([this](const float& v) { UpdateMaxHealth(v); }).AddTo(disposables);
  stats->Health().Subscribe([this](const float& v) { UpdateHealth(v); }).AddTo(disposables);
  stats->Armor().Subscribe([this](const float& v) { UpdateArmor(v); }).AddTo(disposables);
  stats->Label().Subscribe([this](const std::string& v) { UpdateLabel(v); }).AddTo(disposables);
  // The order matters: the maximum's update writes the health unrounded, then the health's update
  // writes it rounded, so 33.333 ends up as 33.3.
  UpdateMaxHealth(stats->MaxHealth().Value());
  UpdateHealth(stats->Health().Value());
  UpdateArmor(stats->Armor().Value());
  UpdateLabel(stats->Label().Value());
}

void EntityStatsUI::ShowHealthNumber() {
  // Unrounded: the shortest text that reads back as the same health. Only a health change rounds.
  if (engine::Text* text = healthText.Get())
    text->SetText(engine::Text::FormatNumber(stats ? stats->Health().Value() : 0.0f));
}

void EntityStatsUI::UpdateHealth(float value) {
  if (engine::Text* text = healthText.Get()) text->SetText(FormatStat(value));
  float max = stats ? stats->MaxHealth().Value() : 0.0f;
  // Without a maximum there is nothing to fill.
  float target = max > 0.0f ? value / max : 0.0f;
  // Stops the tweens of the previous change, so that two never drive the same bar.
  fillTween_.Kill();
  trailTween_.Kill();
  if (engine::Image* fill = healthFill.Get()) fillTween_ = engine::DOFillAmount(*fill, target, kFillSeconds);
  if (engine::Image* trail = healthFillDelay.Get())
    trailTween_ = engine::DOFillAmount(*trail, target, kTrailSeconds)
                      .SetDelay(kTrailDelay)
                      .SetEase(engine::Ease::InOutCubic);
}

// Leaves the bars alone; the new maximum enters their fill at the next health change.
void EntityStatsUI::UpdateMaxHealth(float) {
  ShowHealthNumber();
}

void EntityStatsUI::UpdateArmor(float value) {
  engine::RectTransform* box = armorContainer.Get();
  // Tests the unrounded value, so armour of 0.04 keeps the box open though its text reads 0.
  if (value <= 0.0f) {
    if (box) box->GetGameObject().SetActive(false);
    return;
  }
  if (box) box->GetGameObject().SetActive(true);
  if (engine::Text* text = armorText.Get()) text->SetText(FormatStat(value));
}

void EntityStatsUI::UpdateLabel(const std::string& text) {
  if (engine::Text* name = label.Get()) name->SetText(text);
}

}  // namespace Tessmor::Glimmerfold
