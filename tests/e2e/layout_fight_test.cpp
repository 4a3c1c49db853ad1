#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/fighter_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/rect.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/hand/board_cell_controller.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/hand/player_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/shop_stage.h"
#include "game/play/items/shop_item_slot.h"
#include "game/play/views/scoring_hand_view.h"
#include "game/rules/entity_stats.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "game/rules/player.h"
#include "game/testing/layout_probe.h"
#include "tests/e2e/level_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using engine::Rect;
using Stages::FightStage;
using testing::LayoutProbe;

// A name on a card stays readable down to this height on the screen, in reference units (pixels of the
// 1080 × 1920 portrait layout).
constexpr float kReadableCardFont = 16.0f;
// The smallest a panel's number may be drawn, in reference units: the size of the fight's smallest
// caption.
constexpr float kReadablePanelFont = 26.0f;

// The fight's screen as it is laid out: the row of owned jokers against the fighters (at every frame of
// an attack and of the enemy's strike), the stats panels, the scoring-hand panel and the board; and the
// panels' numbers against their boxes.
class FightLayout : public testing::LevelStartTest {
 protected:
  // A fight against `enemy` (a strong one, that nothing in these tests kills), in place of the current stage.
  FightStage* FightAgainst(const std::string& enemy) {
    auto settings = std::make_shared<FightStageSettings>();
    settings->requiredPoints = 100000;
    settings->damage = 1.0f;
    settings->enemyPrefab = engine::TemplateReference<GameEntity>(enemy);
    fightSettings.push_back(settings);
    level->SetNextStage(settings.get(), true).Forget();
    return WaitForFight();
  }
  // The run's player owns the content's first `count` jokers, and no others.
  void OwnJokers(size_t count) {
    ReactiveList<Player::JokerPtr>& jokers = level->player->Jokers();
    jokers.Clear();
    for (size_t i = 0; i < count; ++i) jokers.Add(std::make_shared<Joker>(manager->settings->jokers.at(i)));
    harness.StepFrames(2);
  }
  // The owned jokers' cards on the screen, by joker name.
  std::vector<std::pair<std::string, Rect>> JokerCards() {
    std::vector<std::pair<std::string, Rect>> cards;
    for (const Player::JokerPtr& joker : level->player->Jokers().Items().ToVector()) {
      IVisuals* visuals = joker->Visuals();
      EXPECT_NE(visuals, nullptr) << joker->asset->label << " shows no card";
      if (!visuals) continue;
      std::optional<Rect> card = LayoutProbe::OfWorld(visuals->GameObject());
      EXPECT_TRUE(card.has_value()) << joker->asset->label << " draws nothing";
      if (card) cards.emplace_back(joker->asset->label, *card);
    }
    return cards;
  }
  // No card covers either fighter now.
  void ExpectCardsClearOfFighters(const std::string& when) {
    GameEntity* fighters[] = {fight->PlayerCharacter(), fight->EnemyCharacter()};
    for (GameEntity* fighter : fighters) {
      std::optional<Rect> body = LayoutProbe::OfWorld(fighter->GetGameObject());
      ASSERT_TRUE(body.has_value());
      for (const auto& [name, card] : JokerCards())
        ASSERT_FALSE(LayoutProbe::Overlap(card, *body))
            << name << " " << LayoutProbe::Show(card) << " covers " << fighter->CharacterName() << " "
            << LayoutProbe::Show(*body) << " " << when;
    }
  }
  // No card covers a stats panel, the scoring-hand panel or a cell of the board, and every card lies on
  // the screen.
  void ExpectCardsClearOfPanelsAndBoard() {
    std::vector<std::pair<std::string, Rect>> others = {
        {"the player's stats panel", LayoutProbe::Of(*fight->PlayerStatsUI()->RectTransform())},
        {"the enemy's stats panel", LayoutProbe::Of(*fight->EnemyStatsUI()->RectTransform())},
        {"the scoring-hand panel", LayoutProbe::Of(*fight->ScoringHandView()->RectTransform())}};
    BoardController* board = fight->playerController->deckController->board.Get();
    for (const auto& cell : board->Cells())
      if (std::optional<Rect> drawn = LayoutProbe::OfWorld(cell->GetGameObject()))
        others.emplace_back("a board cell", *drawn);
    for (const auto& [name, card] : JokerCards()) {
      EXPECT_TRUE(LayoutProbe::Inside(card, LayoutProbe::Screen())) << name << " " << LayoutProbe::Show(card);
      for (const auto& [what, rect] : others)
        EXPECT_FALSE(LayoutProbe::Overlap(card, rect))
            << name << " " << LayoutProbe::Show(card) << " covers " << what << " " << LayoutProbe::Show(rect);
    }
  }
  // The player's attack on the enemy, then the enemy's strike, with the cards checked at every frame
  // until both fighters are home again.
  void ExpectCardsClearThroughAnAttackAndAStrike(const std::string& label) {
    engine::Task<void> attack = fight->PlayerCharacter()->ExecuteAttack(fight->EnemyCharacter());
    for (int frame = 0; frame < kFramesOfAMove; ++frame) {
      ExpectCardsClearOfFighters(label + ", in the player's attack, frame " + std::to_string(frame));
      if (HasFatalFailure()) return;
      harness.StepFrames(1);
    }
    EXPECT_TRUE(attack.IsDone());
    engine::Task<> strike = fight->EnemyAttack();
    for (int frame = 0; frame < kFramesOfAMove; ++frame) {
      ExpectCardsClearOfFighters(label + ", in the enemy's strike, frame " + std::to_string(frame));
      if (HasFatalFailure()) return;
      harness.StepFrames(1);
    }
    EXPECT_TRUE(strike.IsDone());
  }

  // The first fight with 1, 3 and 10 jokers owned: the row against the panels and the board, and
  // against both fighters through an attack and a strike. `picture` names the screen saved with three.
  void ExpectTheRowClearWithOneThreeOrTenJokers(const char* picture) {
    fight = PlayTheFirstFight();
    ASSERT_NE(fight, nullptr);
    ASSERT_GE(manager->settings->jokers.size(), 10u);
    // Three first, pictured before any blow with a hand selected, so the scoring-hand panel shows too.
    for (size_t count : {3u, 1u, 10u}) {
      SCOPED_TRACE(std::to_string(count) + " jokers");
      OwnJokers(count);
      ASSERT_EQ(JokerCards().size(), count);
      if (count == 3) {
        ASSERT_TRUE(harness.RunUntil([&] { return testing::PlayDriver::ReadyForPlay(*fight); }, 600));
        for (const RunePtr& rune : testing::PlayDriver::PickHand(*level->player)) {
          ASSERT_TRUE(driver.ClickRune(rune));
          harness.StepFrames(2);
        }
        harness.RunFor(0.5);
        ASSERT_TRUE(fight->ScoringHandView()->container->GetGameObject().ActiveInHierarchy());
        if (picture) SaveScreen(picture);
      }
      ExpectCardsClearOfPanelsAndBoard();
      ExpectCardsClearThroughAnAttackAndAStrike(std::to_string(count) + " jokers");
      if (HasFatalFailure()) return;
    }
  }

  // Every number the fight's panels show, at the largest values a run reaches, on one line inside its
  // box at a readable size. `picture` names the screen saved.
  void ExpectEveryNumberToFitAtTheLargestValues(const char* picture) {
    fight = PlayTheFirstFight();
    ASSERT_NE(fight, nullptr);
    constexpr float kLargest = 9999.94f;  // shown as 9999.9
    for (const std::shared_ptr<Stages::EntityStats>& stats : {fight->PlayerStats(), fight->EnemyStats()}) {
      stats->MaxHealth().SetValue(kLargest);
      stats->Health().SetValue(kLargest);
      stats->Armor().SetValue(kLargest);
    }
    level->Currency1().SetValue(9999);
    // The pile's count is a whole number, as large as the largest value's whole part.
    fight->deckInfoText->SetText("9999");
    harness.StepFrames(2);
    if (picture) SaveScreen(picture);

    std::vector<std::pair<std::string, engine::Text*>> numbers = {{"the coin counter", level->currency1Text.Get()},
                                                                   {"the draw pile", fight->deckInfoText.Get()}};
    for (EntityStatsUI* panel : {fight->PlayerStatsUI(), fight->EnemyStatsUI()}) {
      numbers.emplace_back("health", panel->healthText.Get());
      numbers.emplace_back("armour", panel->armorText.Get());
    }
    for (const auto& [what, text] : numbers) {
      ASSERT_NE(text, nullptr) << what;
      ASSERT_TRUE(text->GetGameObject().ActiveInHierarchy()) << what;
      EXPECT_TRUE(text->GetText() == "9999.9" || text->GetText() == "9999") << what << ": " << text->GetText();
      LayoutProbe::TextFit fit = LayoutProbe::Fit(*text);
      EXPECT_TRUE(fit.OneLineInside()) << what << " \"" << text->GetText() << "\": " << fit.ToString();
      EXPECT_GE(fit.screenFontSize / LayoutProbe::UiScale(), kReadablePanelFont) << what << ": " << fit.ToString();
    }
  }

  // An attack takes 1.3 s until the attacker is home, its clips a little longer: 1.6 s of frames.
  static constexpr int kFramesOfAMove = 96;

  FightStage* fight = nullptr;
  std::vector<std::shared_ptr<FightStageSettings>> fightSettings;
};

TEST_F(FightLayout, TheJokerRowCoversNoFighterPanelOrCellWithOneThreeOrTenJokers) {
  ExpectTheRowClearWithOneThreeOrTenJokers("fight_three_jokers.png");
}

// Every enemy there is, against the widest row.
TEST_F(FightLayout, NoEnemyMeetsTheJokerRowInItsStrikeOrItsHit) {
  fight = PlayTheFirstFight();
  ASSERT_NE(fight, nullptr);
  for (const std::string& enemy : FighterTemplates::EnemyNames()) {
    SCOPED_TRACE(enemy);
    fight = FightAgainst(enemy);
    ASSERT_NE(fight, nullptr);
    OwnJokers(10);
    ExpectCardsClearOfPanelsAndBoard();
    ExpectCardsClearThroughAnAttackAndAStrike(enemy);
    if (HasFatalFailure()) return;
  }
}

// As a run gets its jokers: one bought in the first level's shop, then the next fight with it, where its
// card has the row's size whatever the shop's slot made of it.
TEST_F(FightLayout, AJokerBoughtInTheShopStandsInTheRowAtTheRowsSize) {
  fight = PlayTheFirstFight();
  ASSERT_NE(fight, nullptr);
  ASSERT_EQ(driver.PlayFight(*fight), FightStage::State::Won);
  ASSERT_TRUE(harness.RunUntil([&] { return fight->winView->continueButton->GetGameObject().ActiveInHierarchy(); }, 600));
  driver.Press(*fight->winView->continueButton);
  Stages::ShopStage* shop = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] { return (shop = dynamic_cast<Stages::ShopStage*>(level->CurrentStage.Value().Get())); }, 600));
  harness.RunFor(0.5);
  IVisuals* offer = shop->JokerSlots().at(0)->Visuals();
  driver.Pointer().Click(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(offer->Transform().Position())));
  driver.Press(*shop->buttonBuy);
  ASSERT_EQ(level->player->Jokers().Count(), 1);
  driver.Press(*shop->buttonContinue);
  fight = WaitForFight();
  ASSERT_NE(fight, nullptr);
  ASSERT_EQ(level->CurrentStageIndex(), 2);

  level->player->Jokers().Add(std::make_shared<Joker>(manager->settings->jokers.at(0)));
  harness.StepFrames(2);
  std::vector<std::pair<std::string, Rect>> cards = JokerCards();
  ASSERT_EQ(cards.size(), 2u);
  const Rect bought = cards[0].second, other = cards[1].second;
  EXPECT_NEAR(bought.width, other.width, 1.0f) << LayoutProbe::Show(bought) << " beside " << LayoutProbe::Show(other);
  EXPECT_NEAR(bought.height, other.height, 1.0f) << LayoutProbe::Show(bought) << " beside " << LayoutProbe::Show(other);
  EXPECT_FALSE(LayoutProbe::Overlap(bought, other)) << LayoutProbe::Show(bought) << " beside " << LayoutProbe::Show(other);
  ExpectCardsClearOfPanelsAndBoard();
  ExpectCardsClearThroughAnAttackAndAStrike("a bought joker");
}

TEST_F(FightLayout, AFullRowKeepsItsCardsApartAndTheirNamesReadable) {
  fight = PlayTheFirstFight();
  ASSERT_NE(fight, nullptr);
  OwnJokers(10);
  std::vector<std::pair<std::string, Rect>> cards = JokerCards();
  ASSERT_EQ(cards.size(), 10u);
  for (size_t i = 0; i < cards.size(); ++i)
    for (size_t j = i + 1; j < cards.size(); ++j)
      EXPECT_FALSE(LayoutProbe::Overlap(cards[i].second, cards[j].second))
          << cards[i].first << " " << LayoutProbe::Show(cards[i].second) << " and " << cards[j].first << " "
          << LayoutProbe::Show(cards[j].second);
  for (const Player::JokerPtr& joker : level->player->Jokers().Items().ToVector()) {
    std::vector<engine::Text*> labels = joker->Visuals()->GameObject().GetComponentsInChildren<engine::Text>();
    ASSERT_EQ(labels.size(), 1u) << joker->asset->label;
    LayoutProbe::TextFit fit = LayoutProbe::Fit(*labels[0]);
    EXPECT_EQ(labels[0]->GetText(), joker->asset->label);
    EXPECT_LE(fit.lines, 2) << joker->asset->label << ": " << fit.ToString();
    EXPECT_LE(fit.laidOut.x, fit.box.x) << joker->asset->label << ": " << fit.ToString();
    EXPECT_LE(fit.laidOut.y, fit.box.y + 0.5f) << joker->asset->label << ": " << fit.ToString();
    EXPECT_GE(fit.screenFontSize / LayoutProbe::UiScale(), kReadableCardFont) << joker->asset->label << ": " << fit.ToString();
  }
}

TEST_F(FightLayout, EveryNumberOfThePanelsFitsOnOneLineAtTheLargestValues) {
  ExpectEveryNumberToFitAtTheLargestValues("fight_largest_numbers.png");
}

// The same screen in windows of other shapes, where it is fitted with bars: the same rules hold.
class FightLayoutFitted : public FightLayout, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    FightLayout::SetUp();
    engine::Screen::FitToWindow(GetParam());
  }
};

TEST_P(FightLayoutFitted, TheJokerRowCoversNoFighterPanelOrCellWithOneThreeOrTenJokers) {
  ExpectTheRowClearWithOneThreeOrTenJokers(nullptr);
}

TEST_P(FightLayoutFitted, EveryNumberOfThePanelsFitsOnOneLineAtTheLargestValues) {
  ExpectEveryNumberToFitAtTheLargestValues(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FightLayoutFitted,
                         ::testing::Values(glm::ivec2(518, 922), glm::ivec2(1000, 700), glm::ivec2(400, 1000)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace Tessmor::Glimmerfold
