/*
 * Moves runes between the draw pile, the hand and the discard pile, with runes_ as the register of
 * the deck. Adding a rune to a pile fires a subscription that takes it out of the other piles, and
 * removing it from runes_ takes it out of all three. The hand is a plain shared vector without
 * such events, so the methods here change it directly. FromAsset or Add fills runes_,
 * ClearAndInitDrawPile then shuffles it into the draw pile, and only after that can Draw by number
 * find anything.
 */
#include "game/rules/deck.h"

#include <algorithm>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "game/rules/deck_asset.h"
#include "game/rules/rank_asset.h"

namespace Tessmor::Glimmerfold {
namespace {

// Symbols and ranks are compared by asset pointer, not by content.
bool Matches(const Rune& rune, const SymbolAsset* symbol, const RankAsset* rank) {
  return rune.Symbol() == symbol && rune.Rank().Value() == rank;
}

// The first rune of `list` of that kind.
bool FindFirst(const Deck::RuneList& list, const RuneInfo& runeInfo, RunePtr& rune) {
  for (const RunePtr& candidate : list) {
    if (Matches(*candidate, runeInfo.symbol, runeInfo.rank)) {
      rune = candidate;
      return true;
    }
  }
  // Clears the output on failure, so a caller does not keep a rune from an earlier search.
  rune = nullptr;
  return false;
}

}  // namespace

Deck::Deck() : activeRunes_(std::make_shared<std::vector<RunePtr>>()) {
  disposable_.Add(runes_.ItemRemoved().Subscribe([this](const RunePtr& rune) {
    drawPile_.Remove(rune);
    discardPile_.Remove(rune);
    removedRunes_.Remove(rune);
  }));
  // Registering the rune first keeps each pile inside runes_. The removals that follow set off no
  // further handler here, because the piles are watched only for additions and runes_ only for
  // removals.
  disposable_.Add(drawPile_.ItemAdded().Subscribe([this](const RunePtr& rune) {
    AddToRunesIfMissing(rune);
    discardPile_.Remove(rune);
    removedRunes_.Remove(rune);
  }));
  disposable_.Add(discardPile_.ItemAdded().Subscribe([this](const RunePtr& rune) {
    AddToRunesIfMissing(rune);
    drawPile_.Remove(rune);
    removedRunes_.Remove(rune);
  }));
  disposable_.Add(removedRunes_.ItemAdded().Subscribe([this](const RunePtr& rune) {
    AddToRunesIfMissing(rune);
    drawPile_.Remove(rune);
    discardPile_.Remove(rune);
  }));
}

Deck::~Deck() = default;

void Deck::AddToRunesIfMissing(const RunePtr& rune) {
  if (!runes_.Contains(rune)) runes_.Add(rune);
}

bool Deck::InHand(const RunePtr& rune) const {
  return std::find(activeRunes_->begin(), activeRunes_->end(), rune) != activeRunes_->end();
}

void Deck::PublishHand() {
  activeRunesChanged_.OnNext(Hand(activeRunes_));
}

bool Deck::Add(const RunePtr& rune) {
  if (runes_.Contains(rune)) return false;
  runes_.Add(rune);
  return true;
}

int32_t Deck::Draw(int32_t num) {
  engine::Log::Info("Draw {0}", num);
  int32_t drawn = 0;
  // Asking for 5 with 3 in the pile draws 3, and the remaining passes do nothing; the discard pile
  // is not shuffled back in. A negative number draws nothing.
  for (int32_t i = 0; i < num; ++i) {
    RunePtr rune;
    if (DrawNext(rune)) ++drawn;
  }
  SortByRank();
  // DrawRune has already published the hand once per rune in draw order; this further publication
  // carries the sorted hand, so drawing 3 publishes 4 times.
  PublishHand();
  return drawn;
}

bool Deck::DrawNext(RunePtr& rune) {
  if (drawPile_.Count() == 0) {
    rune = nullptr;
    return false;
  }
  // Copied out of the pile because DrawRune removes that entry while still using the rune.
  rune = drawPile_[0];
  DrawRune(rune);
  return true;
}

void Deck::DrawRune(const RunePtr& rune) {
  activeRunes_->push_back(rune);
  // Entering the hand fires no list event, so the rune has to be taken out of the piles by hand.
  drawPile_.Remove(rune);
  discardPile_.Remove(rune);
  removedRunes_.Remove(rune);
  PublishHand();
}

bool Deck::Draw(const RuneInfo& runeInfo, bool createIfNotExists) {
  RunePtr found;
  // Searches the whole deck and not just the draw pile, so a discarded or removed rune can be
  // taken back into the hand.
  for (const RunePtr& rune : runes_) {
    if (!InHand(rune) && Matches(*rune, runeInfo.symbol, runeInfo.rank)) {
      found = rune;
      break;
    }
  }
  if (!found) {
    // Without a rune to take and none to create, the hand must not receive an empty entry.
    if (!createIfNotExists) return false;
    found = std::make_shared<Rune>(runeInfo.symbol, runeInfo.rank);
  }
  DrawRune(found);
  return true;
}

bool Deck::Draw(SymbolAsset* symbol, RankAsset* rank, bool createInNotExists) {
  return Draw(RuneInfo(symbol, rank), createInNotExists);
}

void Deck::DrawIfNotDrawn(SymbolAsset* symbol, RankAsset* rank, bool createIfNotExist) {
  bool drawn = std::any_of(activeRunes_->begin(), activeRunes_->end(),
                           [&](const RunePtr& rune) { return Matches(*rune, symbol, rank); });
  if (!drawn) Draw(symbol, rank, createIfNotExist);
}

bool Deck::IsRankDrawn(RankAsset* rank, bool createIfNotExist) const {
  (void)createIfNotExist;
  return std::any_of(activeRunes_->begin(), activeRunes_->end(),
                     [&](const RunePtr& rune) { return rune->Rank().Value() == rank; });
}

bool Deck::FindRuneInDrawPile(const RuneInfo& runeInfo, RunePtr& rune) const {
  return FindFirst(drawPile_, runeInfo, rune);
}

bool Deck::FindRune(const RuneInfo& runeInfo, RunePtr& rune) const {
  return FindFirst(runes_, runeInfo, rune);
}

bool Deck::Discard(const RunePtr& rune) {
  if (!runes_.Contains(rune)) {
    engine::Log::Warning("Cannot discard, rune not found");
    return false;
  }
  if (discardPile_.Contains(rune)) {
    engine::Log::Warning("Rune already discarded");
    return false;
  }
  // The subscription reacts to this addition by clearing the rune from the other piles; only the
  // hand needs its own erase. During that event the rune is still in the hand.
  discardPile_.Add(rune);
  std::erase(*activeRunes_, rune);
  removedRunes_.Remove(rune);
  drawPile_.Remove(rune);
  PublishHand();
  return true;
}

bool Deck::DiscardActive() {
  // Iterates over a copy because Discard erases from the hand, which would invalidate a loop over
  // the hand itself.
  std::vector<RunePtr> hand = *activeRunes_;
  for (const RunePtr& rune : hand) Discard(rune);
  return true;
}

bool Deck::Destroy(const RunePtr& rune) {
  return runes_.Remove(rune);
}

void Deck::ClearRound() {
  drawPile_.Clear();
  activeRunes_->clear();
  discardPile_.Clear();
  for (const RunePtr& rune : runes_.Items().ToVector()) rune->IsActive().SetValue(false);
}

void Deck::Dispose() {
  activeRunesChanged_.Dispose();
  runes_.Dispose();
  drawPile_.Dispose();
  discardPile_.Dispose();
  removedRunes_.Dispose();
  clearedRound_.Dispose();
  disposable_.Dispose();
}

void Deck::FromAsset(const DeckAsset* selectedDeck) {
  // Must come before runes_ is cleared, since it reaches the old runes through runes_ to
  // deactivate them.
  ClearRound();
  runes_.Clear();
  if (selectedDeck) {
    // A count of 3 makes three separate runes of the same kind, and a count of 0 makes none. A
    // null deck leaves runes_ empty.
    for (const auto& row : selectedDeck->runeInfos)
      for (const auto& pair : row.symbols)
        for (int32_t i = 0; i < pair.count; ++i) runes_.Add(std::make_shared<Rune>(pair.element, row.rank));
  }
  engine::Log::Info("Total runes: {0}", runes_.Count());
}

void Deck::SortByRank() {
  // In place, like every other change of the hand: a Hand held from any moment shows the current hand.
  std::stable_sort(activeRunes_->begin(), activeRunes_->end(), [](const RunePtr& a, const RunePtr& b) {
    // The lower RankIndex comes first. Ranks are dereferenced without a check, so each rune in the
    // hand must have one.
    return a->Rank().Value()->RankIndex() < b->Rank().Value()->RankIndex();
  });
}

void Deck::ClearAndInitDrawPile() {
  ClearRound();
  // Each rune gets a key from a generator freshly seeded for it: the seed mixes fresh system entropy,
  // drawn once per shuffle, with the rune's position. The order is never repeatable, no seed is kept,
  // and the engine's shared generator is left alone.
  std::random_device entropy;
  const uint32_t salt[2] = {entropy(), entropy()};
  std::uniform_int_distribution<int32_t> keys(0, std::numeric_limits<int32_t>::max());
  std::vector<std::pair<int32_t, RunePtr>> keyed;
  keyed.reserve(static_cast<size_t>(runes_.Count()));
  uint32_t position = 0;
  for (const RunePtr& rune : runes_) {
    // The salt is shared by the whole shuffle; the position is what gives each rune its own seed.
    std::seed_seq seed{salt[0], salt[1], position++};
    std::minstd_rand generator(seed);
    keyed.emplace_back(keys(generator), rune);
  }
  // Sorting by random key is the shuffle: keys 9, 2 and 5 for the first three runes give the order
  // second, third, first. Equal keys keep the order of runes_.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Adding through the list also takes each rune out of the removed runes, which ClearRound leaves
  // untouched, so those runes return to play.
  for (const auto& [key, rune] : keyed) drawPile_.Add(rune);
}

}  // namespace Tessmor::Glimmerfold
