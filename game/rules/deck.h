#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/rules/rune.h"
#include "game/rules/rune_info.h"
#include "kit/collections/reactive_list.h"
#include "kit/collections/read_only_list.h"

namespace Tessmor::Glimmerfold {

class DeckAsset;
class SymbolAsset;
class RankAsset;

// The run's runes and the piles they move between in a fight: the draw pile, the hand and the discard
// pile. The deck's own subscriptions keep the draw pile, the discard pile and the removed runes disjoint
// and inside Runes; the draw and discard operations move runes into and out of the hand, which is
// announced through ActiveRunesChanged. All publications happen inside the operation, in a fixed order.
class Deck {
 public:
  using RuneList = ReactiveList<RunePtr>;
  using Hand = ReadOnlyList<RunePtr>;

  Deck();
  ~Deck();
  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;

  // Every rune of the deck (a rune made by a forced draw lies in the hand only).
  RuneList& Runes() { return runes_; }
  const RuneList& Runes() const { return runes_; }
  // The runes still to draw, drawn from position 0.
  RuneList& DrawPile() { return drawPile_; }
  const RuneList& DrawPile() const { return drawPile_; }
  // The hand. It is one list for the deck's life, changed in place by draws, discards, sorts and
  // clears, so a Hand kept from any moment (or from any publication) always shows the current hand.
  Hand ActiveRunes() const { return Hand(activeRunes_); }
  // Published with the hand after each change of it.
  engine::Observable<Hand> ActiveRunesChanged() const { return activeRunesChanged_.AsObservable(); }
  RuneList& DiscardPile() { return discardPile_; }
  const RuneList& DiscardPile() const { return discardPile_; }
  // Runes used up on the board.
  RuneList& RemovedRunes() { return removedRunes_; }
  const RuneList& RemovedRunes() const { return removedRunes_; }
  // Nothing publishes on it.
  engine::Observable<Deck*> ClearedRound() const { return clearedRound_.AsObservable(); }

  // Adds the rune to Runes unless it is there; true when added.
  bool Add(const RunePtr& rune);
  // Draws up to `num` runes from the draw pile into the hand and sorts the hand; the number drawn.
  int32_t Draw(int32_t num);
  // Forced draw of a rune of that kind: the first rune of Runes not in the hand, or, with
  // `createIfNotExists`, a new rune that lies in the hand only. False (and nothing drawn) only when
  // there is none and none may be created.
  bool Draw(const RuneInfo& runeInfo, bool createIfNotExists);
  bool Draw(SymbolAsset* symbol, RankAsset* rank, bool createInNotExists);
  // A forced draw unless the hand already holds a rune of that symbol and rank.
  void DrawIfNotDrawn(SymbolAsset* symbol, RankAsset* rank, bool createIfNotExist);
  // Whether the hand holds a rune of that rank; the second argument is not used.
  bool IsRankDrawn(RankAsset* rank, bool createIfNotExist) const;
  // The first rune of the draw pile of that kind.
  bool FindRuneInDrawPile(const RuneInfo& runeInfo, RunePtr& rune) const;
  // The first rune of Runes of that kind.
  bool FindRune(const RuneInfo& runeInfo, RunePtr& rune) const;
  // Moves the rune to the discard pile; false (with a warning) when it is not in the deck or already
  // discarded.
  bool Discard(const RunePtr& rune);
  // Discards every rune of the hand.
  bool DiscardActive();
  // Removes the rune from the deck and so from its piles; true when it was in Runes.
  bool Destroy(const RunePtr& rune);
  // Empties the draw pile, the hand and the discard pile and deactivates every rune.
  void ClearRound();
  // Ends the deck's streams, lists and subscriptions.
  void Dispose();
  // Rebuilds Runes from a deck definition; the draw pile stays empty.
  void FromAsset(const DeckAsset* selectedDeck);
  // Orders the hand by rank, the ace first; runes of equal rank keep their order.
  void SortByRank();
  // ClearRound, then every rune of Runes into the draw pile in a fresh random order.
  void ClearAndInitDrawPile();

 private:
  // Draws the rune at position 0 of the draw pile, if any.
  bool DrawNext(RunePtr& rune);
  // Moves a rune into the hand.
  void DrawRune(const RunePtr& rune);
  bool InHand(const RunePtr& rune) const;
  void PublishHand();
  void AddToRunesIfMissing(const RunePtr& rune);

  RuneList runes_;
  RuneList drawPile_;
  std::shared_ptr<std::vector<RunePtr>> activeRunes_;
  engine::Subject<Hand> activeRunesChanged_;
  RuneList discardPile_;
  RuneList removedRunes_;
  engine::Subject<Deck*> clearedRound_;
  engine::DisposableBag disposable_;
};

}  // namespace Tessmor::Glimmerfold
