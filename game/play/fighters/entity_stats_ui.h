#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

namespace Stages {
class EntityStats;
}

// A fighter's stats panel: name, health number, a quick health bar with a trailing one behind it, and
// an armour box shown only while there is armour. It follows the stats it is bound to.
class EntityStatsUI : public engine::Component {
 public:
  static constexpr float kFillSeconds = 0.2f;
  static constexpr float kTrailSeconds = 0.4f;
  static constexpr float kTrailDelay = 0.2f;

  // Authored parts.
  engine::Ref<engine::Text> label;
  engine::Ref<engine::RectTransform> healthContainer;
  engine::Ref<engine::Image> healthFill;
  engine::Ref<engine::Image> healthFillDelay;
  engine::Ref<engine::RectTransform> armorContainer;
  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::Text> armorText;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
  engine::RectTransform* RectTransform() const { return GetRectTransform(); }

  // Binds the panel to `stats`, dropping the previous binding, and shows their current values.
  void Set(std::shared_ptr<Stages::EntityStats> stats);
  void UpdateHealth(float value);
  void UpdateMaxHealth(float value);
  void UpdateArmor(float value);
  void UpdateLabel(const std::string& text);

  // A stat as the panel writes it: rounded to one decimal, without a trailing ".0".
  static std::string FormatStat(float value);

 protected:
  void OnDeactivated() override { disposables.Clear(); }

 private:
  void ShowHealthNumber();

  engine::DisposableBag disposables;
  std::shared_ptr<Stages::EntityStats> stats;
  engine::Tween fillTween_;
  engine::Tween trailTween_;
};

}  // namespace Tessmor::Glimmerfold
