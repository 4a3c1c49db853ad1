/*
 * Checks hand detection, the choice of the best hand and the scoring record against selections
 * written as short text. The fixture turns the text into runes, and included runes are compared as
 * positions in the selection, so both membership and order count. Some tests call a hand's
 * detector directly, while others drive the search through a player and read its ScoreInfo. The
 * captured log tells a played search from a silent weighing.
 */
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/rules/player.h"
#include "testing/rules_test_content.h"
#include "game/rules/score_info.h"
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {
namespace {

class ScoringHandTest : public ::testing::Test {
 protected:
  // Runes written as symbol letter (f fire, b blade, w ward, h bloom) and rank ("fK bK wQ h10 f2").
  std::vector<RunePtr> Runes(const std::string& text) const {
    std::vector<RunePtr> runes;
    std::istringstream words(text);
    static const std::map<std::string, std::string> ranks = {
        {"A", "ace"},   {"K", "king"},  {"Q", "queen"}, {"J", "jack"},  {"10", "rank10"},
        {"9", "rank9"}, {"8", "rank8"}, {"7", "rank7"}, {"6", "rank6"}, {"5", "rank5"},
        {"4", "rank4"}, {"3", "rank3"}, {"2", "rank2"}};
    for (std::string word; words >> word;) {
      // A letter other than f, b or w falls through to bloom, so a mistyped symbol raises no
      // error.
      SymbolAsset* symbol = word[0] == 'f'   ? content.fire
                            : word[0] == 'b' ? content.blade
                            : word[0] == 'w' ? content.ward
                                             : content.bloom;
      // The rank is everything after the first letter, which is how "h10" yields "10"; at() throws
      // on an unknown rank instead of adding an empty entry.
      runes.push_back(content.Make(symbol, ranks.at(word.substr(1))));
    }
    return runes;
  }

  // The positions in `selection` of the runes a result includes, as "0 1 2", or "-" for no hand.
  static std::string Positions(const std::vector<RunePtr>& selection,
                               const std::shared_ptr<ScoringHandResult>& result) {
    if (!result) return "-";
    std::string text;
    for (const RunePtr& rune : result->IncludedRunes()) {
      // A rune that is not in the selection gives the selection's size, a position no expected
      // string contains.
      auto at = std::find(selection.begin(), selection.end(), rune) - selection.begin();
      text += (text.empty() ? "" : " ") + std::to_string(at);
    }
    return text;
  }

  // Declared before the content, so the capture is already in place while the content is built and
  // outlives it.
  engine::LogCapture logs;
  RulesTestContent content;
};

struct SelectionCase {
  const char* selection;
  // Included runes per detector: high card, one pair, two pair, three of a kind, straight, flush,
  // full house, four of a kind, straight flush.
  std::vector<std::string> included;
  // The hand the search keeps ("" for none).
  const char* best;
};

// Runs each selection twice: through the nine detectors one by one, then through a player's
// search, which must keep the runes its winning detector reported.
TEST_F(ScoringHandTest, DetectorsAndTheBestHandSearchAgreeOnEverySelection) {
  const char* detectors[] = {"highCard", "onePair",   "twoPair",    "threeOfAKind", "straight",
                             "flush",    "fullHouse", "forOfAKind", "straightFlush"};
  // Pairs, threes and fours need an exact count, so three kings give no pair. In "w10 fA bJ hK fQ"
  // the straight lists its runes from the ace down, hence "1 3 4 2 0", while "f5 b4 w3 h2 fA" is
  // no straight because the ace does not count below the 2. A full house puts its three before its
  // pair whatever the input order: "2 3 4 0 1" for two kings followed by three queens.
  const std::vector<SelectionCase> cases = {
      {"", {"-", "-", "-", "-", "-", "-", "-", "-", "-"}, ""},
      {"fK", {"0", "-", "-", "-", "-", "-", "-", "-", "-"}, "highCard"},
      {"bQ fQ", {"0", "0 1", "-", "-", "-", "-", "-", "-", "-"}, "onePair"},
      {"f4 bJ w9", {"1", "-", "-", "-", "-", "-", "-", "-", "-"}, "highCard"},
      {"fK bK wK", {"0", "-", "-", "0 1 2", "-", "-", "-", "-", "-"}, "threeOfAKind"},
      {"fK bK fQ bQ wQ", {"0", "0 1", "-", "2 3 4", "-", "-", "2 3 4 0 1", "-", "-"}, "fullHouse"},
      {"f3 b3 w3 h9 f9", {"3", "3 4", "-", "0 1 2", "-", "-", "0 1 2 3 4", "-", "-"}, "fullHouse"},
      {"fK bK wK hK", {"0", "-", "-", "-", "-", "-", "-", "0 1 2 3", "-"}, "forOfAKind"},
      {"f9 b9 fQ bQ w3", {"2", "0 1", "0 1 2 3", "-", "-", "-", "-", "-", "-"}, "twoPair"},
      {"w10 fA bJ hK fQ", {"1", "-", "-", "-", "1 3 4 2 0", "-", "-", "-", "-"}, "straight"},
      {"f5 b4 w3 h2 fA", {"4", "-", "-", "-", "-", "-", "-", "-", "-"}, "highCard"},
      {"fA bK wQ hJ f10 b9", {"0", "-", "-", "-", "0 1 2 3 4 5", "-", "-", "-", "-"}, "straight"},
      {"f9 f7 f2 fK f4", {"3", "-", "-", "-", "-", "0 1 2 3 4", "-", "-", "-"}, "flush"},
      {"f9 f7 f2 fK b4", {"3", "-", "-", "-", "-", "-", "-", "-", "-"}, "highCard"},
      {"fK fQ fJ f10 f9",
       {"0", "-", "-", "-", "0 1 2 3 4", "0 1 2 3 4", "-", "-", "0 1 2 3 4"},
       "straightFlush"},
      {"fK fQ bJ f10 f9", {"0", "-", "-", "-", "0 1 2 3 4", "-", "-", "-", "-"}, "straight"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    std::vector<RunePtr> selection = Runes(c.selection);
    for (size_t d = 0; d < std::size(detectors); ++d) {
      SCOPED_TRACE(detectors[d]);
      const ScoringHandAsset* hand = content.Hand(detectors[d]);
      std::shared_ptr<ScoringHandResult> detected = hand->Evaluate(selection);
      EXPECT_EQ(Positions(selection, detected), c.included[d]);
      if (detected) {
        EXPECT_EQ(detected->Level(), 1);
        EXPECT_EQ(detected->Multiplier(), hand->Multiplier());
      }
    }

    // A new player for each case, so no hand level or earlier selection carries over.
    auto player = std::make_shared<Player>();
    player->PlayerScoringHand().SetRunes(selection);
    const ScoreInfo& score = *player->PlayerScoringHand().ScoreInfo();
    // With no hand there is no detector column to look up, so the case ends here.
    if (*c.best == '\0') {
      EXPECT_EQ(score.ScoringHand(), nullptr);
      EXPECT_TRUE(score.Runes().empty());
      continue;
    }
    ASSERT_EQ(score.ScoringHand(), content.Hand(c.best));
    // The hand's name gives its column in the expected list: "fullHouse" is 6.
    size_t bestIndex =
        std::find(std::begin(detectors), std::end(detectors), std::string(c.best)) - std::begin(detectors);
    std::vector<std::string> included;
    for (const RunePtr& rune : score.Runes())
      included.push_back(
          std::to_string(std::find(selection.begin(), selection.end(), rune) - selection.begin()));
    std::string joined;
    for (const auto& p : included) joined += (joined.empty() ? "" : " ") + p;
    // Several hands can match one selection, as the pair, the three and the full house do in "fK
    // bK fQ bQ wQ". This fails if a hand tried after the winner overwrites the winner's runes.
    EXPECT_EQ(joined, c.included[bestIndex]);
  }
}

TEST_F(ScoringHandTest, OnATieTheEarlierHandOfTheTrialOrderWins) {
  // Full house and three of a kind share a multiplier; the full house comes first in the authored order.
  content.Hand("fullHouse")->SetMultiplier(4);
  content.OrderHands();
  auto player = std::make_shared<Player>();
  // Both hands are found here, so only the search's strict comparison decides: an equal multiplier
  // met later does not replace the one already held.
  player->PlayerScoringHand().SetRunes(Runes("fK bK fQ bQ wQ"));
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->ScoringHand(), content.Hand("fullHouse"));
}

TEST_F(ScoringHandTest, MultiplierAtLevelUsesTheStatedFloatArithmetic) {
  struct Case {
    float base;
    int32_t level;
    float expected;
  };
  // The rule is base + level * (base / 5 + 1): base 2 at level 3 gives 2 + 3 * 1.4 = 6.2, and base
  // 12 at level 1 gives 12 + 3.4 = 15.4. The comparison is exact, so regrouping the float
  // operations can break it even where the formula stays equivalent.
  const Case cases[] = {{1, 0, 1.0f}, {1, 1, 2.2f},   {1, 2, 3.4f}, {2, 0, 2.0f},
                        {2, 3, 6.2f}, {12, 1, 15.4f}, {5, 4, 13.0f}};
  ScoringHandAsset* hand = content.Hand("straight");
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.base) + " at " + std::to_string(c.level));
    hand->SetMultiplier(c.base);
    EXPECT_EQ(hand->GetMultiplierForLevel(c.level), c.expected);
    std::shared_ptr<ScoringHandResult> result;
    // The level passed in must come back in the result, unlike Evaluate, which reports level 1.
    // The assertion stops the test before a null result is read.
    ASSERT_TRUE(hand->GetScore(Runes("fA bK wQ hJ f10"), c.level, result));
    EXPECT_EQ(result->Multiplier(), c.expected);
    EXPECT_EQ(result->Level(), c.level);
  }
}

TEST_F(ScoringHandTest, ASearchPublishesSixPlusOneTimesPerIncludedRune) {
  auto player = std::make_shared<Player>();
  std::vector<std::string> seen;
  auto subscription = player->PlayerScoringHand().ScoreChanged().Subscribe([&](ScoreInfo* info) {
    // Each publication hands over the same record, which goes on changing, so its state is copied
    // into text at once.
    seen.push_back((info->ScoringHand() ? info->ScoringHand()->label : std::string("none")) + "/" +
                   std::to_string(info->Runes().size()) + "/" + std::to_string(info->RuneScores().Count()));
  });
  player->PlayerScoringHand().SetRunes(Runes("fK bK w4"));
  // Clear (twice), hand, multiplier, level, runes, then one per rune score.
  EXPECT_EQ(seen, (std::vector<std::string>{"none/0/0", "none/0/0", "onePair/0/0", "onePair/0/0",
                                            "onePair/0/0", "onePair/2/2", "onePair/2/2", "onePair/2/2"}));

  // An empty selection stops after Clear, so two publications arrive instead of six or more.
  seen.clear();
  player->PlayerScoringHand().SetRunes({});
  // The first publication of Clear still shows the old runes.
  EXPECT_EQ(seen, (std::vector<std::string>{"none/2/2", "none/0/0"}));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "No scoring hand"));
  // The callback writes to `seen`, which is destroyed before the player, so the subscription must
  // end first.
  subscription.Dispose();
}

TEST_F(ScoringHandTest, APairScoresItsRankPointsTimesTheMultiplierAtThePlayersLevel) {
  auto player = std::make_shared<Player>();
  // Two level-ups from 0 make level 2, where the pair's base of 2 becomes 2 + 2 * 1.4 = 4.8.
  player->LevelUpScoringHand(content.Hand("onePair"));
  player->LevelUpScoringHand(content.Hand("onePair"));
  std::vector<RunePtr> selection = Runes("fK bK w4");
  player->PlayerScoringHand().SetRunes(selection);
  const ScoreInfo& score = *player->PlayerScoringHand().ScoreInfo();
  EXPECT_EQ(score.Level(), 2);
  const float multiplier = content.Hand("onePair")->GetMultiplierForLevel(2);
  EXPECT_EQ(score.Multiplier(), multiplier);
  EXPECT_EQ(*score.RuneScores().Find(selection[0]), 10.0f);
  EXPECT_EQ(*score.RuneScores().Find(selection[1]), 10.0f);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Scoring hand: onePair"));
  // Two kings at 10 points each make 20, and 20 * 4.8 = 96; the 4 is outside the pair and adds
  // nothing. This call also writes the log line checked next.
  EXPECT_EQ(score.GetScore(), 20.0f * multiplier);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Score 96"));
}

// Weighing a hand finds and scores what the player's search does, without a line in the log.
TEST_F(ScoringHandTest, WeighingAHandScoresItAsTheSearchDoesButLogsNothing) {
  for (const char* runes : {"fK bK w4", "f10 f9 w8 f7 b6", "f2", ""}) {
    SCOPED_TRACE(runes);
    std::vector<RunePtr> selection = Runes(runes);
    // Without a player the search scores at level 0, that is, at the base multiplier.
    PlayerScoringHand searched(nullptr, &content.state);
    searched.SetRunes(selection);
    const float searchedScore = searched.ScoreInfo()->GetScore();
    // Drops the lines written by the search and by GetScore, so any entry found below comes from
    // the weighing.
    logs.Clear();
    PlayerScoringHand weighed(nullptr, &content.state);
    weighed.Weigh(selection);
    const ScoreInfo& score = *weighed.ScoreInfo();
    EXPECT_EQ(score.ScoringHand(), searched.ScoreInfo()->ScoringHand());
    EXPECT_EQ(score.Runes(), searched.ScoreInfo()->Runes());
    // Read through Total, since GetScore would itself write to the log that must stay empty.
    EXPECT_EQ(score.Total(), searchedScore);
    EXPECT_TRUE(logs.Entries().empty()) << ::testing::PrintToString(logs.Messages(engine::LogLevel::Info));
    // Disposed only after the comparisons, because Dispose clears the record.
    searched.Dispose();
    weighed.Dispose();
  }
}

TEST_F(ScoringHandTest, HandLevelsShowInTheScoreButDoNotChooseTheHand) {
  auto player = std::make_shared<Player>();
  for (int i = 0; i < 2; ++i) player->LevelUpScoringHand(content.Hand("highCard"));
  player->PlayerScoringHand().SetRunes(Runes("fK"));
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->Level(), 2);
  // The high card's base is 1, so level 2 gives 1 + 2 * 1.2 = 3.4.
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->Multiplier(), 3.4f);

  // Raised far above the pair's multiplier, the high card still loses to the pair's base multiplier.
  for (int i = 0; i < 8; ++i) player->LevelUpScoringHand(content.Hand("highCard"));
  player->PlayerScoringHand().SetRunes(Runes("fK bK"));
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->ScoringHand(), content.Hand("onePair"));
  // Ten levels put the high card at 1 + 10 * 1.2 = 13 against the pair's 2, yet the choice
  // compares base values. Levels are counted per hand, so the pair is still at 0.
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->Level(), 0);
}

TEST_F(ScoringHandTest, AChangedSelectionRecomputesFromScratch) {
  auto player = std::make_shared<Player>();
  std::vector<RunePtr> runes = Runes("fK bK w4");
  player->SelectedRunes().Add(runes[0]);
  player->SelectedRunes().Add(runes[1]);
  auto score = player->PlayerScoringHand().ScoreInfo();
  // Tampers with the record between two selections: the king goes from 10 to 60 and the multiplier
  // rises by 3.
  score->AddScore(runes[0], 50);
  score->SetMultiplier(score->Multiplier() + 3);
  // Adding a rune to the selection is enough to run the search again; it starts by clearing the
  // record, so neither change survives.
  player->SelectedRunes().Add(runes[2]);
  EXPECT_EQ(*score->RuneScores().Find(runes[0]), 10.0f);
  EXPECT_EQ(score->Multiplier(), content.Hand("onePair")->Multiplier());
  // The 4 is selected but not part of the pair, so it has no score entry at all, not even a 0.
  EXPECT_EQ(score->RuneScores().Find(runes[2]), nullptr);
}

TEST_F(ScoringHandTest, ScoreInfoOperations) {
  ScoreInfo score;
  int published = 0;
  auto subscription = score.ScoreChanged().Subscribe([&](ScoreInfo*) { ++published; });
  std::vector<RunePtr> runes = Runes("fK bK");
  // The repeated rune is dropped, and the whole call publishes once, not once per rune.
  score.SetRunes({runes[0], runes[1], runes[0]});
  EXPECT_EQ(score.Runes().size(), 2u);
  EXPECT_EQ(published, 1);
  score.AddScore(runes[1], 4);
  score.RemoveScore(runes[1], 10);
  // 4 - 10 would be -6, but the score stops at 0.
  EXPECT_EQ(*score.RuneScores().Find(runes[1]), 0.0f);
  score.SetScore(runes[0], 5);
  score.SetMultiplier(2);
  // (5 + 0) * 2 = 10.
  EXPECT_EQ(score.GetScore(), 10.0f);
  score.ClearRunes();
  EXPECT_EQ(score.GetScore(), 0.0f);
  // One publication each for SetRunes, AddScore, RemoveScore, SetScore, SetMultiplier and
  // ClearRunes; the GetScore readings publish nothing.
  EXPECT_EQ(published, 6);
  bool completed = false;
  auto ending = score.ScoreChanged().Subscribe([](ScoreInfo*) {}, [&] { completed = true; });
  score.Dispose();
  // Dispose adds the two publications of Clear, then completes the stream.
  EXPECT_EQ(published, 8);
  EXPECT_TRUE(completed);
  subscription.Dispose();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
