/*
 * Gathers the tutorial's assets, defines its first fight and checks that the scripted plays work
 * out against both. Find fills a TutorialContent from the database, MakeFirstFightSettings
 * supplies the fight, and ValidateTutorial takes the two together with the game settings. The
 * validator weighs the scripted hands with the game's own scoring code, so a change to scoring,
 * ranks or level multipliers can make the tutorial fail without any edit here. Problems come back
 * as messages, not exceptions.
 */
#include "content/tutorial_content.h"

#include <cmath>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "content/content_names.h"
#include "engine/assets/asset_database.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/rules/deck_asset.h"
#include "game/rules/player_scoring_hand.h"
#include "game/rules/rank_asset.h"
#include "game/rules/rune.h"
#include "game/rules/score_info.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"

namespace Tessmor::Glimmerfold {
namespace {

// Every fight starts the player at this much health (no jokers in the tutorial).
constexpr float kPlayerHealth = 200.0f;
// The enemy's hit may take at most this share of the player's health.
constexpr float kMostHitShare = 0.25f;

// `base` + N(`base` × `multiplier`), as a fight scales its enemy's health and hits.
float Scaled(float base, float multiplier) {
  // The multiplier is an addition on top of the base, so 0 leaves the base unchanged. Only the
  // added part is rounded, and in the default rounding mode ties go to the even number: 20 with
  // 0.125 adds 2.5, rounded to 2, and gives 22.
  return base + std::nearbyint(base * multiplier);
}

// The damage a play of these runes does at hand level 0: its score, shared out by the attack runes it
// includes.
float AttackOf(const GameSettings& settings, const std::vector<RunePtr>& runes) {
  // Each call prepares a fresh state, so the pair and the straight are weighed independently. The
  // state is declared before the hand because the hand is given its address and must not outlive
  // it.
  GameState state;
  PrepareForPlay(settings, state);
  PlayerScoringHand hand(nullptr, &state);
  // Weighed out of the log: nobody plays this hand, and lines of play before the game shows anything
  // would mislead.
  hand.Weigh(runes);
  const ScoreInfo& score = *hand.ScoreInfo();
  // Without this return, a hand in which nothing scored would divide by zero below.
  if (score.Runes().empty()) return 0.0f;
  float attacking = 0.0f;
  for (const RunePtr& rune : score.Runes())
    if (rune->Symbol()->Type() == SymbolAsset::SymbolType::Attack) attacking += 1.0f;
  // The share is taken over the runes that scored, not over those passed in. If all five runes of
  // the scripted straight score, three are attack runes, so a total of 100 would count as 60
  // damage.
  return score.Total() * attacking / static_cast<float>(score.Runes().size());
}

}  // namespace

// An asset that exists under the name but has another type also comes back as nullptr. The
// database owns the assets, so these pointers are valid only as long as it keeps them.
TutorialContent TutorialContent::Find(const engine::AssetDatabase& database) {
  TutorialContent tutorial;
  tutorial.level = database.Find<LevelAsset>(ContentNames::kTutorialLevel);
  tutorial.deck = database.Find<DeckAsset>(ContentNames::kTutorialDeck);
  tutorial.attackSymbol = database.Find<SymbolAsset>(ContentNames::kTutorialAttackSymbol);
  tutorial.shieldSymbol = database.Find<SymbolAsset>(ContentNames::kTutorialShieldSymbol);
  return tutorial;
}

std::shared_ptr<FightStageSettings> TutorialContent::MakeFirstFightSettings() {
  auto fight = std::make_shared<FightStageSettings>();
  fight->description = "The janitor's training dummy.";
  // This and the damage are base values, which the tutorial level's multipliers raise before
  // ValidateTutorial compares them. A damage multiplier of 1.5 turns the hit of 20 into 50, the
  // highest that still passes.
  fight->requiredPoints = 120;
  fight->enemyPrefab = engine::TemplateReference<GameEntity>(ContentNames::kTutorialEnemy);
  fight->damage = 20;
  return fight;
}

std::vector<std::string> ValidateTutorial(const TutorialContent& tutorial, const FightStageSettings& fight,
                                          const GameSettings& settings) {
  std::vector<std::string> errors;
  auto error = [&errors](const std::string& piece, const std::string& problem) {
    errors.push_back(fmt::format("Tutorial: {0}: {1}", piece, problem));
  };
  if (!tutorial.level) error("level", fmt::format("no level \"{0}\"", ContentNames::kTutorialLevel));
  if (!tutorial.deck) error("deck", fmt::format("no deck \"{0}\"", ContentNames::kTutorialDeck));
  if (!tutorial.attackSymbol || tutorial.attackSymbol->Type() != SymbolAsset::SymbolType::Attack)
    error("attackSymbol", "must be an attack symbol");
  if (!tutorial.shieldSymbol || tutorial.shieldSymbol->Type() != SymbolAsset::SymbolType::Shield)
    error("shieldSymbol", "must be a shield symbol");
  // The checks below dereference the level, the deck and both symbols, so a missing piece has to
  // end the validation here. From this point on, problems accumulate and one does not hide the
  // next.
  if (!errors.empty()) return errors;
  if (tutorial.level->Stages().size() < 2) error("level", "needs a stage after the tutorial's fight");

  const RankSettings& r = settings.ranks;
  SymbolAsset* attack = tutorial.attackSymbol;
  SymbolAsset* shield = tutorial.shieldSymbol;
  // The forced runes of the script: the opening hand, then the straight's two more.
  const std::pair<RankAsset*, SymbolAsset*> forced[] = {{r.queen, attack}, {r.queen, attack}, {r.rank10, shield},
                                                        {r.rank9, attack}, {r.rank8, shield}, {r.rank7, attack},
                                                        {r.rank6, attack}};
  // Kinds are keyed by asset pointers, so a deck row counts only if it uses the very rank and
  // symbol objects that the settings and the tutorial refer to. Counts are summed because the same
  // kind may appear in several rows.
  std::map<std::pair<const RankAsset*, const SymbolAsset*>, int> held;
  for (const auto& row : tutorial.deck->runeInfos)
    for (const auto& pair : row.symbols) held[{row.rank, pair.element}] += pair.count;
  std::map<std::pair<const RankAsset*, const SymbolAsset*>, int> needed;
  // Folds repeats together: the two attack queens become one kind with a count of 2, so a deck
  // holding just one is reported.
  for (const auto& [rank, symbol] : forced) needed[{rank, symbol}] += 1;
  for (const auto& [kind, count] : needed)
    if (held[kind] < count)
      error("deck", fmt::format("holds {0} {1} of {2}, the script forces {3}", held[kind], kind.first->Label(),
                                kind.second->Label(), count));

  const float health = Scaled(static_cast<float>(fight.requiredPoints), tutorial.level->EnemyHealthMultiplier());
  const float pair = AttackOf(settings, {std::make_shared<Rune>(attack, r.queen), std::make_shared<Rune>(attack, r.queen)});
  const float straight =
      AttackOf(settings, {std::make_shared<Rune>(shield, r.rank10), std::make_shared<Rune>(attack, r.rank9),
                std::make_shared<Rune>(shield, r.rank8), std::make_shared<Rune>(attack, r.rank7),
                std::make_shared<Rune>(attack, r.rank6)});
  // Damage equal to the health counts as a kill, here and in the next check. With 120 health, a
  // pair doing 119 passes and one doing 120 fails, while pair and straight together pass at
  // exactly 120.
  if (pair >= health)
    error("firstFightSettings.requiredPoints",
          fmt::format("the pair does {0} damage and kills the enemy of {1} health before it strikes back", pair,
                      health));
  if (pair + straight < health)
    error("firstFightSettings.requiredPoints",
          fmt::format("the pair and the straight do {0} damage and leave the enemy of {1} health alive",
                      pair + straight, health));
  const float hit = Scaled(fight.damage, tutorial.level->EnemyDamageMultiplier());
  // The limit is 200 × 0.25 = 50, and a hit of exactly 50 is accepted.
  if (hit > kPlayerHealth * kMostHitShare)
    error("firstFightSettings.damage",
          fmt::format("the enemy's hit of {0} is not well below the player's health of {1}", hit, kPlayerHealth));
  if (!fight.enemyPrefab.IsSet()) error("firstFightSettings.enemyPrefab", "no enemy named");
  return errors;
}

}  // namespace Tessmor::Glimmerfold
