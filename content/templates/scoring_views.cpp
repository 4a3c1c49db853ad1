/*
 * Builds the scoring-hand panel out of UI objects and supplies the template for one symbol chip.
 * BuildScoringHandView lays out the name, level, multiplier box and chip row, and stores the
 * pieces in the fields of the ScoringHandView it returns. That view gets the chip template as its
 * prefab and the empty chip row as its container; no chips are made here. The template is shared
 * by name, so it is looked up first and registered just when the lookup finds nothing.
 */
#include "content/templates/scoring_views.h"

#include <glm/vec4.hpp>

#include "content/scenes/scene_building.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/views/scoring_hand_symbol_score_ui_item.h"
#include "game/play/views/scoring_hand_view.h"

namespace Tessmor::Glimmerfold {
namespace {

using scenes::MakeImage;
using scenes::MakeRect;
using scenes::MakeText;

constexpr glm::vec4 kGold{0.96f, 0.82f, 0.42f, 1.0f};
constexpr glm::vec4 kPale{0.90f, 0.90f, 0.97f, 1.0f};
constexpr glm::vec4 kPanel{0.12f, 0.10f, 0.22f, 0.92f};
constexpr glm::vec4 kChip{0.22f, 0.19f, 0.36f, 1.0f};
constexpr glm::vec4 kMultBox{0.62f, 0.22f, 0.30f, 1.0f};

// MakeRect takes a GameObject as parent but gives back a RectTransform, so this turns one result
// into the parent of the next call.
engine::GameObject* Child(engine::RectTransform* rect) {
  return &rect->GetGameObject();
}

engine::GameObject* BuildChip(engine::GameObject* parent) {
  auto* object = engine::GameObject::CreateUi(ScoringViewTemplates::kSymbolScoreChip, parent);
  auto* rect = object->GetRectTransform();
  rect->SetSizeDelta({230.0f, 92.0f});
  MakeImage(rect, kChip, false);
  auto* chip = object->AddComponent<ScoringHandSymbolScoreUIItem>();
  // Icon and score hang from opposite ends of the 230-unit plate: the icon covers 46 ± 32, so 14
  // to 78, and the score 154 ± 68, so 86 to 222, which leaves 8 units between them.
  chip->icon = MakeImage(MakeRect(object, "Icon", {0.0f, 0.5f}, {46.0f, 0.0f}, {64.0f, 64.0f}), kPale, false);
  chip->scoreText = MakeText(MakeRect(object, "Score", {1.0f, 0.5f}, {-76.0f, 0.0f}, {136.0f, 80.0f}), "0", 44.0f,
                             kPale);
  chip->scoreText->SetFontStyle(engine::FontStyle::Bold);
  chip->scoreText->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  return object;
}

}  // namespace

const engine::TemplateAsset* RegisterScoringViewTemplates() {
  return engine::TemplateAsset::Register(ScoringViewTemplates::kSymbolScoreChip, BuildChip);
}

ScoringHandView* BuildScoringHandView(engine::GameObject* parent, float top) {
  const engine::TemplateAsset* chipTemplate = engine::TemplateAsset::Find(ScoringViewTemplates::kSymbolScoreChip);
  if (!chipTemplate) chipTemplate = RegisterScoringViewTemplates();

  // The offset places the panel's centre, hence half the height of 250 on top of `top`: with top =
  // 40 the centre is 165 below the parent's edge and the panel starts at 40.
  auto* panel = MakeRect(parent, "ScoringHandView", {0.5f, 1.0f}, {0.0f, -top - 125.0f}, {1000.0f, 250.0f});
  auto* view = Child(panel)->AddComponent<ScoringHandView>();
  view->scoreUIItemPrefab = engine::Template<ScoringHandSymbolScoreUIItem>(chipTemplate);

  auto* content = scenes::MakeStretched(Child(panel), "Container");
  MakeImage(content, kPanel, false);
  view->container = content;
  auto* label = MakeText(MakeRect(Child(content), "HandLabel", {0.0f, 1.0f}, {370.0f, -42.0f}, {700.0f, 64.0f}), "",
                         52.0f, kGold, engine::TextAnchor::MiddleLeft);
  label->SetFontStyle(engine::FontStyle::Bold);
  view->scoringHandLabel = label;
  view->levelText = MakeText(MakeRect(Child(content), "Level", {0.0f, 1.0f}, {370.0f, -94.0f}, {700.0f, 44.0f}),
                             "Level 1", 36.0f, kPale, engine::TextAnchor::MiddleLeft);

  auto* mult = MakeRect(Child(content), "Multiplier", {1.0f, 1.0f}, {-110.0f, -62.0f}, {180.0f, 96.0f});
  MakeImage(mult, kMultBox, false);
  view->multiplierContainer = mult;
  MakeText(MakeRect(Child(mult), "Times", {0.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 80.0f}), "x", 40.0f, kPale);
  auto* multText = MakeText(MakeRect(Child(mult), "Value", {1.0f, 0.5f}, {-68.0f, 0.0f}, {124.0f, 90.0f}), "", 52.0f,
                            kPale);
  multText->SetFontStyle(engine::FontStyle::Bold);
  multText->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  view->multiplierText = multText;

  auto* chips = MakeRect(Child(content), "Chips", {0.5f, 0.0f}, {0.0f, 62.0f}, {960.0f, 100.0f});
  auto* row = Child(chips)->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(18.0f);
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The group just positions the chips. With size control and expansion off they keep the 230 x 92
  // that BuildChip gives them, so three take 3 × 230 + 2 × 18 = 726 of the 960 units.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  view->scoringHandsUIContainer = chips;
  return view;
}

}  // namespace Tessmor::Glimmerfold
