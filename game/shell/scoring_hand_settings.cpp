/*
 * Loads the configured scoring hands and returns them as one ordered list. Read fills the slots by
 * field name through ReadSlot, which asks for the concrete asset type belonging to the slot and
 * stores it as the common base pointer. AsArray copies those pointers in a fixed order, so before
 * Read has run it gives only the null defaults.
 */
#include "game/shell/scoring_hand_settings.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/flush_scoring_hand_asset.h"
#include "game/rules/full_house_scoring_hand_asset.h"
#include "game/rules/high_card_scoring_hand_asset.h"
#include "game/rules/one_pair_scoring_hand_asset.h"
#include "game/rules/quadruple_scoring_hand_asset.h"
#include "game/rules/straight_flush_hand_asset.h"
#include "game/rules/straight_scoring_hand_asset.h"
#include "game/rules/tripple_scoring_hand_asset.h"
#include "game/rules/two_pair_scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

std::vector<ScoringHandAsset*> ScoringHandSettings::AsArray() const {
  return {straightFlush, forOfAKind, fullHouse, flush, straight, threeOfAKind, twoPair, onePair, highCard};
}

namespace {

// Reads one slot, which must hold the hand of the slot's own kind.
template <class Hand>
void ReadSlot(engine::AssetReader& reader, std::string_view field, ScoringHandAsset*& slot) {
  // The reader is given a pointer of the concrete type, so the kind of hand is part of the
  // request. Storing it in the slot is an upcast, which needs the full definition of each hand
  // class and so the includes above.
  Hand* hand = nullptr;
  reader.Reference(field, hand, engine::Need::Required);
  slot = hand;
}

}  // namespace

void ScoringHandSettings::Read(engine::AssetReader& reader) {
  ReadSlot<StraightFlushHandAsset>(reader, "straightFlush", straightFlush);
  ReadSlot<QuadrupleScoringHandAsset>(reader, "forOfAKind", forOfAKind);
  ReadSlot<FullHouseScoringHandAsset>(reader, "fullHouse", fullHouse);
  ReadSlot<FlushScoringHandAsset>(reader, "flush", flush);
  ReadSlot<StraightScoringHandAsset>(reader, "straight", straight);
  ReadSlot<TrippleScoringHandAsset>(reader, "threeOfAKind", threeOfAKind);
  ReadSlot<TwoPairScoringHandAsset>(reader, "twoPair", twoPair);
  ReadSlot<OnePairScoringHandAsset>(reader, "onePair", onePair);
  ReadSlot<HighCardScoringHandAsset>(reader, "highCard", highCard);
}

}  // namespace Tessmor::Glimmerfold
