/*
 * Checks how a deck moves runes between its full set, its piles and the hand, and what it
 * announces on the way. The fixture loads two deck definitions and subscribes to the hand, the
 * draw pile and the discard pile, so that their changes leave short words in one shared list.
 * Tests that look at this list clear it just before the step they measure. A typical test fills
 * the deck and then shuffles, because filling alone leaves the draw pile empty. The last test
 * needs no deck and covers the equality and text form of rune values and deck rows.
 */
#include "game/rules/deck.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/rules/deck_asset.h"
#include "testing/rules_test_content.h"

namespace Tessmor::Glimmerfold {
namespace {

class DeckTest : public ::testing::Test {
 protected:
  DeckTest() {
    // "small" gives three runes: two fire kings, then a ward king. "full" gives five, and tests
    // rely on their indices: 0 and 1 are fire queens, 2 is the ward ace, 3 the bloom rank7 and 4
    // the fire rank7.
    content.database.LoadTexts({{"small.json", R"({"$type": "DeckAsset", "label": "Small", "runeInfos": [
        {"rank": "king", "symbols": [{"count": 2, "element": "fire"}, {"count": 1, "element": "ward"}]}]})"},
                                {"full.json", R"({"$type": "DeckAsset", "runeInfos": [
        {"rank": "queen", "symbols": [{"count": 2, "element": "fire"}]},
        {"rank": "ace", "symbols": [{"count": 1, "element": "ward"}]},
        {"rank": "rank7", "symbols": [{"count": 1, "element": "bloom"}, {"count": 1, "element": "fire"}]}]})"}});
    small = content.database.Find<DeckAsset>("small");
    full = content.database.Find<DeckAsset>("full");
    disposables.Add(
        deck.ActiveRunesChanged().Subscribe([this](const Deck::Hand&) { events.push_back("hand"); }));
    disposables.Add(deck.DrawPile().Changed().Subscribe([this](const auto&) { events.push_back("draw"); }));
    // Removals get a word of their own, "draw-", so a test can tell a rune taken from the pile
    // from the general change that follows it.
    disposables.Add(
        deck.DrawPile().ItemRemoved().Subscribe([this](const auto&) { events.push_back("draw-"); }));
    disposables.Add(
        deck.DiscardPile().Changed().Subscribe([this](const auto&) { events.push_back("discard"); }));
  }

  // Every invariant the deck's piles keep: disjoint, all inside Runes, and no rune twice in a pile.
  void ExpectPilesConsistent() const {
    // One set serves all three piles, so the insertion fails both for a rune in two piles and for
    // a rune listed twice in one.
    std::set<Rune*> seen;
    for (const auto* pile : {&deck.DrawPile(), &deck.DiscardPile(), &deck.RemovedRunes()}) {
      for (const RunePtr& rune : *pile) {
        EXPECT_TRUE(seen.insert(rune.get()).second) << "a rune lies in two piles";
        EXPECT_TRUE(deck.Runes().Contains(rune)) << "a pile holds a rune that is not in the deck";
      }
    }
    // Runes in the hand are not required to be in the deck's full set, because a forced draw may
    // create one that lives in the hand alone.
    for (const RunePtr& rune : deck.ActiveRunes()) {
      EXPECT_FALSE(deck.DrawPile().Contains(rune));
      EXPECT_FALSE(deck.DiscardPile().Contains(rune));
    }
  }

  // Declared first, so it is constructed before the content and the deck and outlives both.
  engine::LogCapture logs;
  RulesTestContent content;
  DeckAsset* small = nullptr;
  DeckAsset* full = nullptr;
  Deck deck;
  std::vector<std::string> events;
  // Declared last, so it is destroyed before the deck it subscribes to and the event list its
  // callbacks write to.
  engine::DisposableBag disposables;
};

TEST_F(DeckTest, FromAssetMakesTheRowsRunesInOrderAndLeavesTheDrawPileEmpty) {
  deck.FromAsset(small);
  ASSERT_EQ(deck.Runes().Count(), 3);
  // Pairs are expanded in order: a count of 2 for fire fills indices 0 and 1, and the single ward
  // follows at 2.
  EXPECT_EQ(deck.Runes()[0]->Symbol(), content.fire);
  EXPECT_EQ(deck.Runes()[1]->Symbol(), content.fire);
  EXPECT_EQ(deck.Runes()[2]->Symbol(), content.ward);
  EXPECT_EQ(deck.Runes()[2]->Rank().Value(), content.Rank("king"));
  EXPECT_EQ(deck.Runes()[0]->Level().Value(), 0);
  EXPECT_FALSE(deck.Runes()[0]->isActive());
  EXPECT_EQ(deck.DrawPile().Count(), 0);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Total runes: 3"));

  // A second fill replaces the runes.
  deck.FromAsset(full);
  // Had the second fill added to the first, the count would be 3 + 5 = 8.
  EXPECT_EQ(deck.Runes().Count(), 5);
}

TEST_F(DeckTest, ClearAndInitDrawPileShufflesEveryRuneInOnce) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  EXPECT_EQ(deck.DrawPile().Count(), deck.Runes().Count());
  EXPECT_TRUE(deck.ActiveRunes().IsEmpty());
  EXPECT_EQ(deck.DiscardPile().Count(), 0);
  ExpectPilesConsistent();

  // Over many shuffles every rune reaches the top: the order is not fixed.
  std::set<Rune*> tops;
  // With a uniform shuffle, the chance that some rune never reaches the top in 200 rounds is at
  // most 5 × 0.8^200, about 2 in 10^19, so a failure here points to the shuffle and not to bad
  // luck.
  for (int i = 0; i < 200; ++i) {
    deck.ClearAndInitDrawPile();
    tops.insert(deck.DrawPile()[0].get());
  }
  EXPECT_EQ(tops.size(), 5u);
}

TEST_F(DeckTest, DrawTakesFromTheTopAndSortsTheHandStably) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  RunePtr firstQueen = deck.Runes()[0];
  RunePtr secondQueen = deck.Runes()[1];
  // Put three runes on the draw pile, the queens in the order second, first.
  deck.DrawPile().Clear();
  // This rank7 rune becomes index 0, the top. Taken from the top, the hand first reads rank7,
  // second queen, first queen; the sort by rank moves rank7 to the end and, being stable, keeps
  // the second queen ahead of the first. Drawing from the other end would swap the queens.
  deck.DrawPile().Add(deck.Runes()[4]);
  deck.DrawPile().Add(secondQueen);
  deck.DrawPile().Add(firstQueen);
  events.clear();

  // The result is the number of runes really drawn: five are asked for, but the pile holds three.
  EXPECT_EQ(deck.Draw(5), 3);
  EXPECT_EQ(deck.DrawPile().Count(), 0);
  Deck::Hand hand = deck.ActiveRunes();
  ASSERT_EQ(hand.Count(), 3);
  EXPECT_EQ(hand[0], secondQueen);
  EXPECT_EQ(hand[1], firstQueen);
  EXPECT_EQ(hand[2]->Rank().Value(), content.Rank("rank7"));
  // Per rune: the draw pile's removal and change, then the hand; once more the hand after the sort.
  EXPECT_EQ(events, (std::vector<std::string>{"draw-", "draw", "hand", "draw-", "draw", "hand", "draw-",
                                              "draw", "hand", "hand"}));
  ExpectPilesConsistent();
}

TEST_F(DeckTest, DrawZeroStillLogsAndPublishes) {
  deck.FromAsset(small);
  deck.ClearAndInitDrawPile();
  events.clear();
  EXPECT_EQ(deck.Draw(0), 0);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Draw 0"));
  // The one entry is the closing announcement that follows the sort. It does not depend on how
  // many runes were drawn.
  EXPECT_EQ(events, std::vector<std::string>{"hand"});
}

TEST_F(DeckTest, AHandHeldFromAnyMomentFollowsTheDeck) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  // A hand is a live view of the deck's list and not a snapshot, so this copy, empty now, must
  // show later draws, sorts and discards.
  Deck::Hand before = deck.ActiveRunes();  // held before anything was drawn
  Deck::Hand published;
  auto keep = deck.ActiveRunesChanged().Subscribe([&](const Deck::Hand& hand) {
    // Once a view with a rune in it is stored, the emptiness check fails and later publications no
    // longer replace it.
    if (published.IsEmpty()) published = hand;  // the first publication, before the sort
  });
  deck.Draw(3);
  deck.Draw(content.blade, content.Rank("ace"), true);  // a forced draw, not sorted in
  ASSERT_EQ(deck.ActiveRunes().Count(), 4);
  for (const Deck::Hand* held : {&before, &published}) {
    EXPECT_EQ(held->ToVector(), deck.ActiveRunes().ToVector());  // sorted and with the forced rune
  }
  // Index 0 is one of the three drawn runes. The forced one was created, since the deck has no
  // blade ace, and stands at the end; discarding it would be refused and the count below would
  // stay at 4.
  deck.Discard(deck.ActiveRunes()[0]);
  deck.SortByRank();
  for (const Deck::Hand* held : {&before, &published}) EXPECT_EQ(held->ToVector(), deck.ActiveRunes().ToVector());
  EXPECT_EQ(before.Count(), 3);
  deck.ClearRound();
  EXPECT_TRUE(before.IsEmpty());
  EXPECT_TRUE(published.IsEmpty());
  // The callback captures the local `published` by reference while the deck lives on in the
  // fixture, so the subscription has to end before this test returns.
  keep.Dispose();
}

TEST_F(DeckTest, ForcedDrawTakesTheFirstMatchingRuneFromAnyPile) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  RunePtr ace = deck.Runes()[2];
  // Adding the ace to the discard pile also takes it out of the draw pile, which leaves the
  // discard pile as the place where the forced draw must find it.
  deck.DiscardPile().Add(ace);
  EXPECT_FALSE(deck.DrawPile().Contains(ace));

  EXPECT_TRUE(deck.Draw(content.ward, content.Rank("ace"), true));
  EXPECT_EQ(deck.ActiveRunes().Count(), 1);
  // Creation was allowed, so comparing the pointer proves that the existing ace was used instead
  // of a new one.
  EXPECT_EQ(deck.ActiveRunes()[0], ace);
  EXPECT_FALSE(deck.DiscardPile().Contains(ace));

  // A rune already in the hand is not taken again: the second queen follows the first.
  EXPECT_TRUE(deck.Draw(RuneInfo(content.fire, content.Rank("queen")), true));
  EXPECT_TRUE(deck.Draw(RuneInfo(content.fire, content.Rank("queen")), true));
  // The queens come in the order of the deck's full set, although the draw pile is shuffled. They
  // follow the ace at index 0 because forced draws are appended without sorting.
  EXPECT_EQ(deck.ActiveRunes()[1], deck.Runes()[0]);
  EXPECT_EQ(deck.ActiveRunes()[2], deck.Runes()[1]);
  ExpectPilesConsistent();
}

TEST_F(DeckTest, AForcedDrawCreatesARuneThatLivesInTheHandOnly) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  EXPECT_TRUE(deck.Draw(content.blade, content.Rank("jack"), true));
  RunePtr created = deck.ActiveRunes()[0];
  EXPECT_FALSE(deck.Runes().Contains(created));
  EXPECT_EQ(created->Symbol(), content.blade);

  // The created rune is not in the deck's full set, so the discard is refused with a warning and
  // the rune stays in the hand until the round is cleared.
  EXPECT_FALSE(deck.Discard(created));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Cannot discard, rune not found"));
  EXPECT_EQ(deck.ActiveRunes()[0], created);

  deck.ClearRound();
  EXPECT_TRUE(deck.ActiveRunes().IsEmpty());
}

TEST_F(DeckTest, AForcedDrawWithoutCreationThatFindsNothingLeavesTheHandAlone) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  events.clear();
  // No row of the deck holds a blade jack, and the last argument forbids creating one. Unlike a
  // draw of zero runes, this failure announces nothing.
  EXPECT_FALSE(deck.Draw(content.blade, content.Rank("jack"), false));
  EXPECT_TRUE(deck.ActiveRunes().IsEmpty());
  EXPECT_TRUE(events.empty());
}

TEST_F(DeckTest, DrawIfNotDrawnAndIsRankDrawn) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  deck.Draw(content.fire, content.Rank("queen"), true);
  events.clear();
  // The deck still has a second fire queen, which a plain forced draw would take. The count
  // staying at 1 shows that the hand is checked first.
  deck.DrawIfNotDrawn(content.fire, content.Rank("queen"), true);
  EXPECT_EQ(deck.ActiveRunes().Count(), 1);
  EXPECT_TRUE(events.empty());

  EXPECT_TRUE(deck.IsRankDrawn(content.Rank("queen"), false));
  EXPECT_FALSE(deck.IsRankDrawn(content.Rank("rank7"), true));
  deck.DrawIfNotDrawn(content.bloom, content.Rank("rank7"), true);
  EXPECT_TRUE(deck.IsRankDrawn(content.Rank("rank7"), false));
}

TEST_F(DeckTest, DiscardMovesTheRuneOnceAndRefusesTheSecondTime) {
  deck.FromAsset(small);
  deck.ClearAndInitDrawPile();
  deck.Draw(3);
  RunePtr rune = deck.ActiveRunes()[1];
  std::vector<bool> inHandWhileDiscardPublishes;
  auto check = deck.DiscardPile().ItemAdded().Subscribe([&](const RunePtr& added) {
    // Runs while the discard pile announces the new rune. A hand still counting 3 shows that the
    // rune enters the pile before it leaves the hand.
    inHandWhileDiscardPublishes.push_back(deck.ActiveRunes().Count() == 3 && added == rune);
  });
  events.clear();
  EXPECT_TRUE(deck.Discard(rune));
  EXPECT_EQ(inHandWhileDiscardPublishes, std::vector<bool>{true});
  EXPECT_TRUE(deck.DiscardPile().Contains(rune));
  EXPECT_EQ(deck.ActiveRunes().Count(), 2);
  // No draw pile event appears because the rune came from the hand, and the order again shows the
  // pile changing before the hand.
  EXPECT_EQ(events, (std::vector<std::string>{"discard", "hand"}));

  EXPECT_FALSE(deck.Discard(rune));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Rune already discarded"));
  EXPECT_EQ(deck.DiscardPile().Count(), 1);

  // A rune discarded straight from the draw pile leaves it, and the hand is still announced.
  deck.ClearAndInitDrawPile();
  RunePtr top = deck.DrawPile()[0];
  events.clear();
  EXPECT_TRUE(deck.Discard(top));
  EXPECT_FALSE(deck.DrawPile().Contains(top));
  EXPECT_EQ(events.back(), "hand");
  ExpectPilesConsistent();
  check.Dispose();
}

TEST_F(DeckTest, PilesStayDisjointWhateverEntersThem) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  // The same rune goes from the draw pile to the removed pile, the discard pile and back. Each
  // addition must pull it out of the pile it was in, without an explicit removal by the caller.
  RunePtr rune = deck.DrawPile()[2];
  deck.RemovedRunes().Add(rune);
  EXPECT_FALSE(deck.DrawPile().Contains(rune));
  deck.DiscardPile().Add(rune);
  EXPECT_FALSE(deck.RemovedRunes().Contains(rune));
  deck.DrawPile().Add(rune);
  EXPECT_FALSE(deck.DiscardPile().Contains(rune));
  ExpectPilesConsistent();

  // A stranger entering a pile joins the deck; a rune leaving the deck leaves every pile.
  RunePtr stranger = content.Make(content.blade, "rank2");
  deck.DiscardPile().Add(stranger);
  EXPECT_TRUE(deck.Runes().Contains(stranger));
  EXPECT_TRUE(deck.Destroy(stranger));
  EXPECT_FALSE(deck.DiscardPile().Contains(stranger));
  EXPECT_FALSE(deck.Destroy(stranger));
  // The rune has been in the deck all along, so adding it again is refused and creates no
  // duplicate.
  EXPECT_FALSE(deck.Add(rune));
  ExpectPilesConsistent();
}

TEST_F(DeckTest, ClearRoundPublishesThePilesButNotTheHand) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  deck.Draw(2);
  // This leaves three runes in the draw pile, one in the discard pile and one in the hand, so
  // clearing the round has work to do in each.
  deck.Discard(deck.ActiveRunes()[0]);
  // Activates all five runes by hand, so that the check at the end cannot pass merely because they
  // were inactive from the start.
  for (const RunePtr& rune : deck.Runes()) rune->IsActive().SetValue(true);
  events.clear();
  deck.ClearRound();
  // Each pile sends a single change, with no "draw-" per rune. The hand is emptied silently, so a
  // subscriber to the hand alone does not learn of it here.
  EXPECT_EQ(events, (std::vector<std::string>{"draw", "discard"}));
  EXPECT_TRUE(deck.ActiveRunes().IsEmpty());
  EXPECT_EQ(deck.DrawPile().Count(), 0);
  EXPECT_EQ(deck.DiscardPile().Count(), 0);
  EXPECT_EQ(deck.Runes().Count(), 5);
  for (const RunePtr& rune : deck.Runes()) EXPECT_FALSE(rune->isActive());
}

TEST_F(DeckTest, DiscardActiveDiscardsTheWholeHand) {
  deck.FromAsset(full);
  deck.ClearAndInitDrawPile();
  deck.Draw(3);
  // The three drawn runes all belong to the deck, so none is refused as a created rune would be.
  EXPECT_TRUE(deck.DiscardActive());
  EXPECT_TRUE(deck.ActiveRunes().IsEmpty());
  EXPECT_EQ(deck.DiscardPile().Count(), 3);
}

TEST_F(DeckTest, DisposeEndsTheStreams) {
  bool handEnded = false;
  bool runesEnded = false;
  // The second callback runs when the stream completes; the values themselves are of no interest
  // here.
  auto a = deck.ActiveRunesChanged().Subscribe([](const Deck::Hand&) {}, [&] { handEnded = true; });
  auto b = deck.Runes().Changed().Subscribe([](const auto&) {}, [&] { runesEnded = true; });
  deck.Dispose();
  EXPECT_TRUE(handEnded);
  EXPECT_TRUE(runesEnded);
}

TEST_F(DeckTest, FindRuneLooksInTheDeckAndInTheDrawPile) {
  deck.FromAsset(full);
  RunePtr found;
  EXPECT_TRUE(deck.FindRune(RuneInfo(content.bloom, content.Rank("rank7")), found));
  EXPECT_EQ(found, deck.Runes()[3]);
  // The deck is filled but not yet shuffled, so the draw pile is empty. The failed search must
  // also reset `found`, which still holds the match from the search before.
  EXPECT_FALSE(deck.FindRuneInDrawPile(RuneInfo(content.bloom, content.Rank("rank7")), found));
  EXPECT_EQ(found, nullptr);
  deck.ClearAndInitDrawPile();
  EXPECT_TRUE(deck.FindRuneInDrawPile(RuneInfo(content.bloom, content.Rank("rank7")), found));
}

TEST(RuneInfoTest, EqualityAndPrintableForm) {
  RulesTestContent content;
  RuneInfo a(content.fire, content.Rank("king"));
  EXPECT_EQ(a, RuneInfo(content.fire, content.Rank("king")));
  EXPECT_NE(a, RuneInfo(content.ward, content.Rank("king")));
  EXPECT_EQ(a.ToString(), "RuneInfo { symbol = fire, rank = king }");
  EXPECT_EQ(RuneInfo().ToString(), "RuneInfo { symbol = null, rank = null }");

  DeckAsset::DeckRuneInfo row{content.Rank("king"), {{2, content.fire}, {1, content.ward}}};
  EXPECT_EQ(row.ToString(),
            "DeckRuneInfo { rank = king, symbols = [Count { count = 2, element = fire }, "
            "Count { count = 1, element = ward }] }");
  // Row equality compares the rank pointers and then the pairs in order, so both lookups of "king"
  // must return the same asset object.
  EXPECT_EQ(row, (DeckAsset::DeckRuneInfo{content.Rank("king"), {{2, content.fire}, {1, content.ward}}}));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
