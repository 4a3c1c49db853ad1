#include "game/play/views/scoring_hand_view.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/scoring_views.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/play_test_world.h"
#include "game/play/views/hand_info_view_row_ui.h"
#include "game/play/views/scoring_hand_symbol_score_ui_item.h"
#include "game/rules/player.h"
#include "game/rules/player_scoring_hand.h"
#include "game/rules/score_info.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/symbol_asset.h"

namespace Tessmor::Glimmerfold {
namespace {

class ScoringHandViewTest : public ::testing::Test {
 protected:
  ScoringHandViewTest() {
    engine::BuildScope build;
    auto* canvas = engine::GameObject::CreateUi("Canvas");
    canvas->AddComponent<engine::Canvas>();
    view = BuildScoringHandView(canvas, 300.0f);
  }

  // The chips as the panel shows them, left to right: symbol label and score text.
  std::vector<std::pair<std::string, std::string>> Chips() const {
    std::vector<std::pair<std::string, std::string>> chips;
    engine::Transform& row = view->scoringHandsUIContainer->GetGameObject().GetTransform();
    for (int i = 0; i < row.ChildCount(); ++i) {
      auto* chip = row.GetChild(i)->GetGameObject().GetComponent<ScoringHandSymbolScoreUIItem>();
      if (!chip) continue;
      chips.emplace_back(chip->Symbol()->Label(), chip->scoreText->GetText());
    }
    return chips;
  }
  bool ContentShown() const { return view->container->GetGameObject().ActiveSelf(); }

  testing::PlayTestWorld world;
  ScoringHandView* view = nullptr;
};

// One redraw after another with a record the panel does not follow, so each step is exactly one
// ScoreChanged.
TEST_F(ScoringHandViewTest, ChipsFollowTheHandSymbolBySymbol) {
  using Chip = std::pair<std::string, std::string>;
  struct Step {
    const char* hand;  // nullptr: no recognised hand
    std::vector<std::pair<SymbolAsset*, float>> scores;
    bool shown;
    std::vector<Chip> chips;
  };
  auto& c = world.content;
  const Step steps[] = {
      {"onePair", {{c.fire, 10.0f}, {c.fire, 11.5f}}, true, {{"Fire", "21.5"}}},
      // A symbol new to the panel goes in front of the chips already there.
      {"twoPair", {{c.fire, 3.0f}, {c.ward, 5.0f}}, true, {{"Ward", "5"}, {"Fire", "3"}}},
      // No hand: the content hides and the chips stay.
      {nullptr, {}, false, {{"Ward", "5"}, {"Fire", "3"}}},
      // Ward only had the old hand: its chip goes, and so does a symbol whose total is exactly 0.
      {"highCard", {{c.fire, 2.25f}, {c.bloom, 0.0f}}, true, {{"Fire", "2.2"}}},
      {"highCard", {{c.bloom, 4.0f}, {c.fire, 0.1f}, {c.blade, 0.0f}}, true, {{"Bloom", "4"}, {"Fire", "0.1"}}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    ScoreInfo info;
    info.SetScoringHand(step.hand ? c.Hand(step.hand) : nullptr);
    info.SetLevel(1);
    info.SetMultiplier(2.2f);
    std::vector<RunePtr> runes;
    for (const auto& entry : step.scores) runes.push_back(c.Make(entry.first, "rank2"));
    info.SetRunes(runes);
    for (size_t r = 0; r < runes.size(); ++r) info.AddScore(runes[r], step.scores[r].second);
    view->ScoreChanged(&info);
    world.harness.Step();
    EXPECT_EQ(ContentShown(), step.shown) << "step " << i;
    EXPECT_EQ(Chips(), step.chips) << "step " << i;
    EXPECT_EQ(view->SymbolScores().Count(), step.chips.size()) << "step " << i;
    if (step.hand) {
      EXPECT_EQ(view->scoringHandLabel->GetText(), c.Hand(step.hand)->Label());
      EXPECT_EQ(view->levelText->GetText(), "Level 2");
      EXPECT_EQ(view->multiplierText->GetText(), "2.2");
    }
  }
}

TEST_F(ScoringHandViewTest, WhileActiveItFollowsTheLevelPlayersScore) {
  world.harness.Step();
  view->GetGameObject().SetActive(false);
  view->GetGameObject().SetActive(true);
  EXPECT_FALSE(ContentShown());
  ScoreInfo& info = *world.level->player->PlayerScoringHand().ScoreInfo();
  RunePtr rune = world.content.Make(world.content.ward, "rank3");
  info.SetScoringHand(world.content.Hand("highCard"));
  info.SetLevel(0);
  info.SetRunes({rune});
  info.AddScore(rune, 6.0f);
  world.harness.Step();
  EXPECT_TRUE(ContentShown());
  EXPECT_EQ(view->levelText->GetText(), "Level 1");
  EXPECT_EQ(Chips(), (std::vector<std::pair<std::string, std::string>>{{"Ward", "6"}}));

  // Deactivated, it no longer follows.
  view->GetGameObject().SetActive(false);
  info.SetScoringHand(nullptr);
  EXPECT_TRUE(ContentShown());
}

// The chip, the hands table and the fighters' stats write a number the same way: the shortest text
// that reads back as the same float, so 2.2f never shows its binary expansion.
TEST_F(ScoringHandViewTest, EveryLabelWritesNumbersInTheOneShortForm) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{2.2f, "2.2"}, {3.4f, "3.4"}, {0.1f, "0.1"}, {21.5f, "21.5"}, {7.0f, "7"}, {1234.56f, "1234.6"}};
  engine::BuildScope build;
  auto* chip = engine::GameObject::CreateUi("Chip")->AddComponent<ScoringHandSymbolScoreUIItem>();
  chip->scoreText = engine::GameObject::CreateUi("Text", &chip->GetGameObject())->AddComponent<engine::Text>();
  auto* row = engine::GameObject::CreateUi("Row")->AddComponent<HandInfoViewRowUI>();
  row->multText = engine::GameObject::CreateUi("Mult", &row->GetGameObject())->AddComponent<engine::Text>();
  for (const auto& c : cases) {
    chip->SetScore(c.value);
    EXPECT_EQ(chip->scoreText->GetText(), c.text);
    row->Set(nullptr, 0, c.value);
    EXPECT_EQ(row->multText->GetText(), std::string("x") + c.text);
    EXPECT_EQ(EntityStatsUI::FormatStat(c.value), c.text);
  }
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
