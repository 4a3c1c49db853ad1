/*
 * Builds the scoring panel on a bare canvas, without a level or a fight round it, and hands it a
 * filled-in score object directly. A few frames are run after that before anything is measured.
 * The checks then cover the number of symbol chips, the place of the chips and the multiplier text
 * within the panel, and the two texts.
 */
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "content/scenes/scene_building.h"
#include "content/templates/scoring_views.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "game/play/views/scoring_hand_symbol_score_ui_item.h"
#include "game/play/views/scoring_hand_view.h"
#include "game/rules/rune.h"
#include "game/rules/score_info.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_settings.h"
#include "kit/services/service_locator.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

bool Inside(engine::RectTransform& inner, engine::RectTransform& outer) {
  // Corner 0 is taken as the minimum of x and y and corner 2 as the maximum, which holds for
  // rectangles that are not rotated or mirrored. Half a unit of overhang is allowed on each side:
  // with an outer left edge at 0, an inner one at -0.4 passes and one at -0.6 fails.
  std::array<glm::vec3, 4> a = inner.WorldCorners();
  std::array<glm::vec3, 4> b = outer.WorldCorners();
  return a[0].x >= b[0].x - 0.5f && a[0].y >= b[0].y - 0.5f && a[2].x <= b[2].x + 0.5f && a[2].y <= b[2].y + 0.5f;
}

// The panel as the fight shows it, with a recognised hand of three symbols: everything inside the
// panel and the panel on the screen, and a picture for a look.
TEST(ScoringViewPicture, AHandWithThreeSymbolsFitsThePanel) {
  Brackenkit::ServiceLocator::Clear();
  engine::testing::Harness harness;
  engine::Screen::SetSize(1080, 1920);
  engine::AssetDatabase database;
  GameSettings* settings = LoadGameContent(database);
  ASSERT_GE(settings->symbols.size(), 3u);
  ScoringHandView* view = nullptr;
  engine::RectTransform* screen = nullptr;
  {
    engine::BuildScope build;
    auto* canvas = scenes::MakeCanvas("FightCanvas", 0);
    screen = canvas->GetRectTransform();
    view = BuildScoringHandView(canvas, 320.0f);
  }
  ScoreInfo info;
  info.SetScoringHand(settings->scoringHands.AsArray()[2]);
  info.SetLevel(2);
  info.SetMultiplier(3.4f);
  std::vector<RunePtr> runes;
  // The remainder gives symbols 0, 1, 2, 0, 1, so five runes share three symbols and the view must
  // end with three chips, not five.
  for (int i = 0; i < 5; ++i) runes.push_back(std::make_shared<Rune>(settings->symbols[i % 3], nullptr));
  info.SetRunes(runes);
  const float scores[] = {10.0f, 11.5f, 7.25f, 104.0f, 2.2f};
  for (int i = 0; i < 5; ++i) info.AddScore(runes[i], scores[i]);
  view->ScoreChanged(&info);
  harness.StepFrames(3);

  EXPECT_EQ(view->SymbolScores().Count(), 3u);
  engine::RectTransform& panel = *view->RectTransform();
  EXPECT_TRUE(Inside(panel, *screen));
  for (const auto& [symbol, chip] : view->SymbolScores())
    EXPECT_TRUE(Inside(*chip->GetGameObject().GetRectTransform(), panel)) << symbol->Label();
  EXPECT_TRUE(Inside(*view->multiplierText->GetGameObject().GetRectTransform(), panel));
  EXPECT_EQ(view->multiplierText->GetText(), "3.4");
  // The level set above is 2 and the text reads 3: levels count from zero and are shown from one.
  EXPECT_EQ(view->levelText->GetText(), "Level 3");
  SaveScreen("scoring_hand_view.png");
  Brackenkit::ServiceLocator::Clear();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
