/*
 * Builds the templates that the content names and turns each mismatch into a message, going on to
 * the next check instead of stopping at the first fault. ValidateContent walks the settings, the
 * loaded assets and the tutorial and passes each name to a Validator, where Fighter and Sound go
 * through BuildWith and that through Build. Each of these returns null once it has reported a
 * fault, so a caller that gets null just leaves. What is built hangs under one inactive holder
 * that is destroyed with the Validator. Templates must be registered before the walk starts, since
 * names are looked up in the shared registry, not in the database.
 */
#include "content/content_validator.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/content_names.h"
#include "content/templates/fight_stage_template.h"
#include "content/templates/fighter_templates.h"
#include "content/templates/shop_stage_template.h"
#include "content/tutorial_content.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/world/animator.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/fighters/timed_deactivation.h"
#include "game/play/items/hand_upgrade_rune_visuals.h"
#include "game/play/items/joker_visuals.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/shop_stage.h"
#include "game/rules/deck_asset.h"
#include "game/rules/joker_asset.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "kit/audio/sound_controller.h"

namespace Tessmor::Glimmerfold {
namespace {

// Gathers the messages in the order the checks run and owns the holder. Copying is forbidden
// because two copies would destroy the same holder.
class Validator {
 public:
  // Switched off before anything is built under it, so no template is ever built under an active
  // parent.
  Validator() : holder_(engine::GameObject::Create("ContentValidation")) { holder_->SetActive(false); }
  ~Validator() { engine::DestroyImmediate(holder_); }
  Validator(const Validator&) = delete;
  Validator& operator=(const Validator&) = delete;

  // Open to ValidateContent, which also appends finished messages to it and moves the whole list
  // out at the end.
  std::vector<std::string> errors;

  void Error(const std::string& asset, const std::string& field, const std::string& problem) {
    errors.push_back(fmt::format("{0}: {1}: {2}", asset, field, problem));
  }

  // The template's built root, or nullptr (reported) when none is named or registered.
  engine::GameObject* Build(const std::string& asset, const std::string& field, const std::string& name) {
    // An empty name gets its own message, because a field left blank is a different mistake from a
    // misspelt name.
    if (name.empty()) {
      Error(asset, field, "no template named");
      return nullptr;
    }
    const engine::TemplateAsset* found = engine::TemplateAsset::Find(name);
    if (!found) {
      Error(asset, field, fmt::format("no template \"{0}\" is registered", name));
      return nullptr;
    }
    // A builder may return null. That is reported here too, so callers need to test only for null.
    engine::GameObject* root = found->Instantiate(holder_);
    if (!root) Error(asset, field, fmt::format("template \"{0}\" builds nothing", name));
    return root;
  }

  // Builds the template and asks its root for a T. Null means that the fault has already been
  // reported, so callers must not add a message of their own. `what` is the name of T for the
  // message.
  template <class T>
  T* BuildWith(const std::string& asset, const std::string& field, const std::string& name, const char* what) {
    engine::GameObject* root = Build(asset, field, name);
    if (!root) return nullptr;
    T* component = root->GetComponent<T>();
    if (!component) Error(asset, field, fmt::format("template \"{0}\" has no {1}", name, what));
    return component;
  }

  void Icon(const std::string& asset, const std::string& icon) {
    if (icon.empty())
      Error(asset, "icon", "no icon named");
    else if (!engine::Resources::LoadSprite(icon))
      Error(asset, "icon", fmt::format("no picture \"{0}\"", icon));
  }

  void Sound(const std::string& field, const SoundSettings::Sound& sound, bool playsWhenTakenOut) {
    auto* controller = BuildWith<Brackenkit::SoundController>("GameSettings", field, sound.Name(), "SoundController");
    if (!controller) return;
    // Only sound effects go back to a pool, so a sound of another type may stop in any way. This
    // check and the next are independent, and one sound can fail both.
    if (controller->soundType == Brackenkit::SoundType::SFX && controller->stopAction != Brackenkit::StopActions::Disable)
      Error("GameSettings", field, "a pooled sound effect must stop by deactivating (Disable)");
    if (playsWhenTakenOut && !controller->playOnEnable)
      Error("GameSettings", field, "must play when it is activated (playOnEnable)");
  }

  // A reward must bring something new that the game then shows or uses: not the deck that is already
  // played, nor a joker the player surely owns when the reward is won. `owned` holds those jokers for
  // the level's first win, each with the level whose first win gave it (none for a default joker);
  // the level's own first-win jokers are owned by its repeated wins.
  void Rewards(const LevelAsset& level, const DeckAsset* deckInPlay,
               std::vector<std::pair<const JokerAsset*, const LevelAsset*>> owned) {
    // The order matters: `owned` grows after the first list, so the repeated rewards are checked
    // against the level's own first win. `owned` is a copy, so what is added here does not reach
    // other levels.
    const std::pair<const char*, const std::vector<IHasInfo*>*> lists[] = {
        {"firstWinRewards", &level.FirstWinRewards()}, {"repeatedWinRewards", &level.RepeatedWinRewards()}};
    for (const auto& [field, rewards] : lists) {
      for (size_t i = 0; i < rewards->size(); ++i) {
        const IHasInfo* reward = (*rewards)[i];
        const std::string place = fmt::format("{0}[{1}]", field, i);
        // If the starter deck was not found, deckInPlay is null and no non-null reward equals it,
        // so Name() is called only on a real deck.
        if (reward && reward == deckInPlay)
          Error(level.Name(), place, fmt::format("names {0}, the deck already in play", deckInPlay->Name()));
        const auto* joker = dynamic_cast<const JokerAsset*>(reward);
        // For a reward that is no joker this searches for null; the next line drops the result
        // whatever it is.
        auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& entry) { return entry.first == joker; });
        if (!joker || it == owned.end()) continue;
        if (!it->second)
          Error(level.Name(), place, fmt::format("unlocks {0}, which every player has from the first start", joker->Name()));
        else
          Error(level.Name(), place,
                fmt::format("unlocks {0}, which every player has by then from the first win of {1}", joker->Name(),
                            it->second->Name()));
      }
      // Added only once the whole list has been checked, so that a reward is not held against
      // itself. If a first win gives JokerStormCrown and the repeated wins do too, only
      // repeatedWinRewards is reported, with this same level as the giver.
      for (const IHasInfo* reward : *rewards)
        if (const auto* joker = dynamic_cast<const JokerAsset*>(reward)) owned.emplace_back(joker, &level);
    }
  }

  // Without a GameEntity or a clip player the check ends there. Past that point the faults are
  // independent, so one fighter can give several messages, one for each absent clip among them.
  void Fighter(const std::string& asset, const std::string& field, const std::string& name) {
    auto* entity = BuildWith<GameEntity>(asset, field, name, "GameEntity");
    if (!entity) return;
    engine::Animator* clips = entity->clipPlayer.Get();
    if (!clips) {
      Error(asset, field, fmt::format("fighter \"{0}\" has no clip player", name));
      return;
    }
    for (const engine::ClipTransition* clip : {&entity->idleAnim, &entity->attackAnim, &entity->hitAnim, &entity->deathAnim})
      if (!clips->HasClip(clip->clip))
        Error(asset, field, fmt::format("fighter \"{0}\" has no clip \"{1}\"", name, clip->clip));
    if (entity->CharacterName().empty()) Error(asset, field, fmt::format("fighter \"{0}\" has no name", name));
    if (!entity->hitPrefab) {
      Error(asset, field, fmt::format("fighter \"{0}\" has no hit effect", name));
    } else {
      // The fighter holds the template itself and not its name, so it is built without the lookup
      // in Build. A template that builds nothing counts as one without TimedDeactivation, and a
      // lifetime of 0 or less as one that never ends.
      engine::GameObject* hit = entity->hitPrefab->Instantiate(holder_);
      auto* off = hit ? hit->GetComponent<TimedDeactivation>() : nullptr;
      if (!off || off->lifetime <= 0.0f)
        Error(asset, field,
              fmt::format("the hit effect \"{0}\" of \"{1}\" does not switch itself off", entity->hitPrefab->Name(), name));
    }
  }

 private:
  engine::GameObject* holder_;
};

}  // namespace

std::vector<std::string> ValidateContent(const engine::AssetDatabase& database, const GameSettings& settings) {
  Validator check;
  const SoundSettings& sounds = settings.sounds;
  // The hit sound is kept out of this table because it alone must play on activation; the others
  // are checked only for how they stop.
  const std::pair<const char*, const SoundSettings::Sound*> effects[] = {
      {"sounds.heal", &sounds.heal},         {"sounds.shield", &sounds.shield},
      {"sounds.runeDraw", &sounds.runeDraw}, {"sounds.runeClick", &sounds.runeClick},
      {"sounds.runeEvaluate", &sounds.runeEvaluate}, {"sounds.coin", &sounds.coin},
      {"sounds.purchased", &sounds.purchased}, {"sounds.itemSelect", &sounds.itemSelect}};
  check.Sound("sounds.hit", sounds.hit, true);
  for (const auto& [field, sound] : effects) check.Sound(field, *sound, false);

  check.BuildWith<RuneVisuals>("GameSettings", "runePrefab", settings.runePrefab.Name(), "RuneVisuals");
  check.BuildWith<HandUpgradeRuneVisuals>("GameSettings", "upgradeRuneVisuals", settings.upgradeRuneVisuals.Name(),
                                          "HandUpgradeRuneVisuals");
  // Walks every joker in the database, so one that the settings do not list is checked as well.
  for (const JokerAsset* joker : database.All<JokerAsset>()) {
    check.BuildWith<JokerVisuals>(joker->Name(), "jokerVisuals", joker->jokerVisuals.Name(), "JokerVisuals");
    check.Icon(joker->Name(), joker->icon);
  }
  for (const ScoringHandAsset* hand : database.All<ScoringHandAsset>()) {
    // A hand may leave this unset, which is no fault; Build would report the empty name.
    if (hand->upgradeRuneVisuals.IsSet())
      check.BuildWith<PickUpItem>(hand->Name(), "upgradeRuneVisuals", hand->upgradeRuneVisuals.Name(), "PickUpItem");
    check.Icon(hand->Name(), hand->icon);
  }
  for (const SymbolAsset* symbol : database.All<SymbolAsset>()) check.Icon(symbol->Name(), symbol->Icon());
  for (const RankAsset* rank : database.All<RankAsset>()) check.Icon(rank->Name(), rank->Icon());
  const DeckAsset* deckInPlay = database.Find<DeckAsset>(ContentNames::kStarterDeck);
  // Levels are played in their configured order, so each one's first win comes after the first wins of
  // all before it, and a player then owns the jokers those gave.
  std::vector<std::pair<const JokerAsset*, const LevelAsset*>> defaults;
  // A null level marks a joker owned from the start, which Rewards words differently from one that
  // was won.
  for (const JokerAsset* joker : settings.defaultJokers) defaults.emplace_back(joker, nullptr);
  // Returns at the moment the level is reached, before its own rewards are added. With OrderA
  // giving JokerStormCrown and OrderB after it, OrderA gets the default jokers alone and OrderB
  // gets them plus JokerStormCrown from OrderA.
  auto ownedAtFirstWin = [&](const LevelAsset* level) {
    auto owned = defaults;
    for (const LevelAsset* earlier : settings.levels) {
      if (earlier == level) return owned;
      for (const IHasInfo* reward : earlier->FirstWinRewards())
        if (const auto* joker = dynamic_cast<const JokerAsset*>(reward)) owned.emplace_back(joker, earlier);
    }
    return defaults;  // a level outside the order (the tutorial's) comes with the first start
  };
  for (const LevelAsset* level : database.All<LevelAsset>()) {
    check.Build(level->Name(), "defaultEnvironment", level->DefaultEnvironment().Name());
    check.Rewards(*level, deckInPlay, ownedAtFirstWin(level));
    const auto& stages = level->Stages();
    // The index counts shops too, so in a fight, shop, fight level the second fight is reported as
    // stages[2].
    for (size_t i = 0; i < stages.size(); ++i)
      if (auto* fight = dynamic_cast<const FightStageSettings*>(stages[i].get())) {
        check.Fighter(level->Name(), fmt::format("stages[{0}].enemyPrefab", i), fight->enemyPrefab.Name());
        if (fight->requiredPoints <= 0)
          check.Error(level->Name(), fmt::format("stages[{0}].requiredPoints", i),
                      fmt::format("must be above 0, is {0}", fight->requiredPoints));
      }
  }
  check.Fighter("Level", "playerCharacterPrefab", FighterTemplates::kPlayerCharacter);
  // These settings are made in code and belong to no level in the database, so the loop above does
  // not reach their enemy.
  std::shared_ptr<FightStageSettings> tutorialFight = TutorialContent::MakeFirstFightSettings();
  // These messages arrive complete with asset and field, so they are appended as they are and do
  // not go through Error.
  for (std::string& error : ValidateTutorial(TutorialContent::Find(database), *tutorialFight, settings))
    check.errors.push_back(std::move(error));
  check.Fighter("Tutorial", "firstFightSettings.enemyPrefab", tutorialFight->enemyPrefab.Name());
  check.BuildWith<Stages::FightStage>("Level", "stageControllers[FightStageSettings]", FightStageTemplate::kName,
                                      "FightStage");
  check.BuildWith<Stages::ShopStage>("Level", "stageControllers[ShopStageSettings]", ShopStageTemplate::kName,
                                     "ShopStage");
  // The list is a member of a local object, which a plain return would copy. It is taken out
  // before the destructor removes the holder.
  return std::move(check.errors);
}

}  // namespace Tessmor::Glimmerfold
