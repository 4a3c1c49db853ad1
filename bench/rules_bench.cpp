#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include "content/content_names.h"
#include "content/game_content.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "game/rules/deck.h"
#include "game/rules/deck_asset.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "kit/services/service_locator.h"

namespace {

using namespace Tessmor::Glimmerfold;

// The game's real content, prepared as the start-up prepares it, and a player over the starter deck.
struct RulesBenchContent {
  RulesBenchContent() {
    engine::Log::SetConsoleEnabled(false);
    settings = LoadGameContent(database);
    PrepareForPlay(*settings, state);
    Tessmor::Brackenkit::ServiceLocator::RegisterService(&state);
    player = std::make_shared<Player>();
    player->Deck().FromAsset(database.Find<DeckAsset>(ContentNames::kStarterDeck));
    runes = player->Deck().Runes().Items().ToVector();
  }

  engine::AssetDatabase database;
  GameSettings* settings = nullptr;
  GameState state;
  std::shared_ptr<Player> player;
  std::vector<RunePtr> runes;
};

RulesBenchContent& Content() {
  static RulesBenchContent content;
  return content;
}

// Steps through every 5-rune selection of n runes in lexicographic order, wrapping around at the end.
struct Combinations {
  explicit Combinations(int n) : n(n) { Reset(); }
  void Reset() {
    for (int i = 0; i < 5; ++i) index[i] = i;
  }
  // False after the last selection (and back at the first).
  bool Next() {
    int i = 4;
    while (i >= 0 && index[i] == n - 5 + i) --i;
    if (i < 0) {
      Reset();
      return false;
    }
    ++index[i];
    for (int j = i + 1; j < 5; ++j) index[j] = index[j - 1] + 1;
    return true;
  }
  int n;
  std::array<int, 5> index{};
};

void Select(const std::vector<RunePtr>& runes, const Combinations& combination,
            std::vector<RunePtr>& selection) {
  for (int i = 0; i < 5; ++i) selection[i] = runes[static_cast<size_t>(combination.index[i])];
}

// One best-hand search (nine detectors, the score record with its publications and log lines) per
// iteration, walking through the starter deck's 5-rune selections.
void BM_BestHandSearchPerSelection(benchmark::State& state) {
  auto& content = Content();
  auto& search = content.player->PlayerScoringHand();
  Combinations combination(static_cast<int>(content.runes.size()));
  std::vector<RunePtr> selection(5);
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    Select(content.runes, combination, selection);
    search.SetRunes(selection);
    benchmark::DoNotOptimize(search.ScoreInfo()->ScoringHand());
    combination.Next();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocsPerSearch"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BestHandSearchPerSelection);

// Every 5-rune selection of the starter deck once (2 598 960 for 52 runes), counting the hands found.
void BM_BestHandSearchAllSelections(benchmark::State& state) {
  auto& content = Content();
  auto& search = content.player->PlayerScoringHand();
  std::vector<RunePtr> selection(5);
  int64_t selections = 0;
  int64_t searchAllocations = 0;
  for (auto _ : state) {
    Combinations combination(static_cast<int>(content.runes.size()));
    std::map<const ScoringHandAsset*, int64_t> found;
    do {
      Select(content.runes, combination, selection);
      const bench::AllocationScope allocations;
      search.SetRunes(selection);
      searchAllocations += allocations.Count();
      ++found[search.ScoreInfo()->ScoringHand()];
      ++selections;
    } while (combination.Next());
    state.counters["straightFlushes"] =
        static_cast<double>(found[content.settings->scoringHands.straightFlush]);
    state.counters["fourOfAKinds"] = static_cast<double>(found[content.settings->scoringHands.forOfAKind]);
  }
  state.counters["allocsPerSearch"] = static_cast<double>(searchAllocations) / static_cast<double>(selections);
  state.SetItemsProcessed(selections);
}
BENCHMARK(BM_BestHandSearchAllSelections)->Iterations(1)->Unit(benchmark::kMillisecond);

// The nine detectors alone on each selection, without the score record.
void BM_DetectorsPerSelection(benchmark::State& state) {
  auto& content = Content();
  auto hands = content.state.ScoringHands();
  Combinations combination(static_cast<int>(content.runes.size()));
  std::vector<RunePtr> selection(5);
  std::vector<RunePtr> included;
  included.reserve(selection.size());
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    Select(content.runes, combination, selection);
    for (const ScoringHandAsset* hand : hands) benchmark::DoNotOptimize(hand->Detect(selection, included));
    combination.Next();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocsPerSelection"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DetectorsPerSelection);

// A fight's deck cycle: shuffle the starter deck into the draw pile, draw a hand of 10, then play it
// down five runes at a time until the pile is empty.
void BM_ShuffleDrawDiscardCycle(benchmark::State& state) {
  auto& content = Content();
  Deck& deck = content.player->Deck();
  for (auto _ : state) {
    deck.ClearAndInitDrawPile();
    deck.Draw(10);
    while (deck.ActiveRunes().Count() > 0) {
      std::vector<RunePtr> hand = deck.ActiveRunes().ToVector();
      for (size_t i = 0; i < 5 && i < hand.size(); ++i) deck.Discard(hand[i]);
      deck.Draw(10 - deck.ActiveRunes().Count());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(content.runes.size()));
}
BENCHMARK(BM_ShuffleDrawDiscardCycle)->Unit(benchmark::kMicrosecond);

// The cycle's draws and discards alone, without the shuffle.
void BM_DrawDiscardWithoutShuffle(benchmark::State& state) {
  auto& content = Content();
  Deck& deck = content.player->Deck();
  int64_t discards = 0;
  for (auto _ : state) {
    state.PauseTiming();
    deck.ClearAndInitDrawPile();
    state.ResumeTiming();
    deck.Draw(10);
    while (deck.ActiveRunes().Count() > 0) {
      std::vector<RunePtr> hand = deck.ActiveRunes().ToVector();
      for (size_t i = 0; i < 5 && i < hand.size(); ++i) discards += deck.Discard(hand[i]) ? 1 : 0;
      deck.Draw(10 - deck.ActiveRunes().Count());
    }
  }
  state.counters["discardsPerCycle"] = benchmark::Counter(static_cast<double>(discards) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DrawDiscardWithoutShuffle)->Unit(benchmark::kMicrosecond);

// The shuffle alone.
void BM_ClearAndInitDrawPile(benchmark::State& state) {
  Deck& deck = Content().player->Deck();
  for (auto _ : state) {
    deck.ClearAndInitDrawPile();
    benchmark::DoNotOptimize(deck.DrawPile().Count());
  }
}
BENCHMARK(BM_ClearAndInitDrawPile)->Unit(benchmark::kMicrosecond);

}  // namespace
