/*
 * Plays one fight from building the room to its win or loss. StartStage loads the environment, the
 * enemy and the player, then applies the stage's effects, which need the stats filled before them.
 * From then on the player controller's play requests drive it: TryPlayHand scores the hand,
 * changes the stats and shows the result, then either wins the fight or starts the enemy's turn.
 * These steps are coroutines that share the fight state and the two sets of stats, so they check
 * again after a wait whether the fight still runs. A loss comes from the player's health reaching
 * 0 or from running out of runes, and both go through Fail.
 */
#include "game/play/stages/fight_stage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/hand/player_controller.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/rules/entity_stats.h"
#include "game/rules/fight_stage_effect_asset.h"
#include "game/rules/i_stats_effect.h"
#include "game/rules/i_visuals.h"
#include "game/rules/joker.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/score_info.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold::Stages {

// The enemy's stats exist from construction and are filled in later by LoadEnemy, so whoever holds
// them keeps the same object.
FightStage::FightStage() : enemyStats(std::make_shared<EntityStats>()) {}

FightStage::~FightStage() = default;

// Without a controller this gives an empty pointer, so callers test the result. The static gives
// the returned reference something lasting to refer to.
const std::shared_ptr<EntityStats>& FightStage::PlayerStats() const {
  static const std::shared_ptr<EntityStats> none;
  PlayerController* controller = playerController.Get();
  return controller ? controller->Stats() : none;
}

Player* FightStage::PlayerModel() const {
  PlayerController* controller = playerController.Get();
  return controller ? controller->Player() : nullptr;
}

// 2.5 becomes 2 and 3.5 becomes 4, where std::round would turn 2.5 into 3.
float FightStage::RoundHalfEven(float value) {
  // The default rounding mode rounds a half to the even neighbour.
  return std::nearbyint(value);
}

float FightStage::Scaled(float base, float multiplier) {
  return base + RoundHalfEven(base * multiplier);
}

// Shares the score by how many runes carry each symbol. Two Attack, one Shield and one Health rune
// with a score of 40 give 20 attack, 10 shield and 10 heal.
FightStage::Split FightStage::SplitScore(const ScoreInfo& info, float score) {
  Split split;
  const std::vector<RunePtr>& runes = info.Runes();
  std::map<SymbolAsset::SymbolType, int32_t> counts;
  int32_t total = 0;
  for (const RunePtr& rune : runes) {
    // Runes without a symbol stay out of the total too, so they do not shrink the others' shares.
    if (!rune || !rune->Symbol()) continue;
    ++counts[rune->Symbol()->Type()];
    ++total;
  }
  // Without a rune that counts, nothing is dealt out, and the division by the total below is
  // avoided.
  if (total == 0) return split;
  for (const auto& [type, count] : counts) {
    const float share = static_cast<float>(count) / static_cast<float>(total) * score;
    switch (type) {
      case SymbolAsset::SymbolType::Attack: split.attack += share; break;
      case SymbolAsset::SymbolType::Shield: split.shield += share; break;
      case SymbolAsset::SymbolType::Health: split.heal += share; break;
    }
  }
  return split;
}

// 180 health healed by 30 with a maximum of 200 gives 200. The outer max matters when health is
// already above the maximum, as after a stage effect that lowers it: 210 stays 210.
float FightStage::Healed(float health, float heal, float maxHealth) {
  return std::max(health, std::min(health + heal, maxHealth));
}

void FightStage::OnActivated() {
  if (FightWinView* view = winView.Get()) view->GetGameObject().SetActive(false);
}

engine::Task<> FightStage::StartStage() {
  Brackenkit::ServiceLocator::GetService(gameSettings);
  Brackenkit::SoundManager* sounds = nullptr;
  Brackenkit::ServiceLocator::GetService(sounds);
  soundManager = sounds;
  Brackenkit::ServiceLocator::GetService(gameState);
  // Settings of another type give null here, so later code tests the pointer before using it.
  settings = dynamic_cast<FightStageSettings*>(Settings());
  state = State::Running;
  co_await LoadEnvironment();
  co_await LoadEnemy();
  co_await LoadPlayer();
  // Comes after both loads, since the effects change the stats that those have just filled.
  co_await ApplyStageEffects();
  co_await engine::Delay(kStartWait);
  // Set before the start is published, so a listener that asks StartEnded already gets true.
  startEnded = true;
  PublishStarted();
}

engine::Task<> FightStage::LoadEnvironment() {
  // The old environment goes first. If the level offers none, the room is left without one.
  if (engine::GameObject* old = environment.Get()) engine::Destroy(old);
  environment = engine::Ref<engine::GameObject>();
  LevelController* level = Level();
  LevelAsset* asset = level ? level->Asset() : nullptr;
  if (asset) {
    if (const engine::TemplateAsset* prefab = asset->DefaultEnvironment().Asset())
      environment = engine::Ref<engine::GameObject>(prefab->Instantiate(&GetGameObject()));
  }
  co_return;
}

engine::Task<> FightStage::LoadEnemy() {
  LevelController* level = Level();
  LevelAsset* asset = level ? level->Asset() : nullptr;
  if (settings) {
    engine::Template<GameEntity> prefab = settings->enemyPrefab.Get();
    // Without a container the enemy hangs directly under the stage.
    engine::GameObject* container = enemyContainer ? &enemyContainer->GetGameObject() : &GetGameObject();
    if (GameEntity* made = prefab.Instantiate(container)) {
      // Zero position and the identity rotation put the enemy exactly on its container, whatever
      // its template holds.
      made->GetTransform().SetLocalPosition(glm::vec3(0.0f));
      made->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      enemy = made;
    }
    // Without a level asset the multiplier is 0, and the enemy's health is just the required
    // points.
    const float multiplier = asset ? asset->EnemyHealthMultiplier() : 0.0f;
    enemyStats->MaxHealth().SetValue(Scaled(static_cast<float>(settings->requiredPoints), multiplier));
  }
  // Filled after the maximum is set, so the enemy starts at full health.
  enemyStats->Health().SetValue(enemyStats->MaxHealth().Value());
  if (GameEntity* foe = enemy.Get()) enemyStats->Label().SetValue(foe->CharacterName());
  if (EntityStatsUI* panel = enemyStatsUI.Get()) panel->Set(enemyStats);
  co_return;
}

engine::Task<> FightStage::LoadPlayer() {
  LevelController* level = Level();
  PlayerController* controller = playerController.Get();
  if (!level || !controller) co_return;
  GameEntity* character = PlacePlayerCharacter(playerTargetPosition.Get());
  playerCharacter = character;
  // The controller gets the player first; its player and stats are read back just below.
  controller->SetPlayer(level->player);
  std::shared_ptr<Glimmerfold::Player> player = controller->PlayerPtr();
  std::shared_ptr<EntityStats> stats = controller->Stats();
  if (!player || !stats) co_return;
  // The base values are set anew for each fight before the jokers act, so their effects do not
  // pile up from one fight to the next, and armour is not carried over.
  stats->MaxHealth().SetValue(kPlayerMaxHealth);
  stats->HandSize().SetValue(gameSettings ? gameSettings->defaultHandSize : stats->HandSize().Value());
  stats->Armor().SetValue(0.0f);
  stats->Label().SetValue(character ? character->CharacterName() : std::string());
  // Loops over a copy, because each wait lets other code run that could change the joker list.
  for (const std::shared_ptr<Joker>& joker : player->Jokers().Items().ToVector()) {
    co_await joker->EvaluateStatsEffects(stats);
  }
  // After the jokers, so that a maximum they changed is the one filled up to.
  stats->Health().SetValue(stats->MaxHealth().Value());
  player->SetStats(stats);

  player->Deck().ClearRound();
  controller->StartPlayer();
  if (EntityStatsUI* panel = playerStatsUI.Get()) panel->Set(stats);
  // The opening draw runs on its own and the loading does not wait for it. A scripted fight gets
  // no opening draw here.
  if (!isScripted) controller->DrawRunes().Forget();

  controller->TryPlayHand()
      .Subscribe([this](PlayerController* const& source) { RequestPlay(source); })
      .AddTo(disposables);
  // Held weakly, so that the subscription on the stats' own health does not keep the stats alive.
  std::weak_ptr<EntityStats> weakStats = stats;
  stats->Health()
      .Subscribe([this, weakStats](const float& health) {
        std::shared_ptr<EntityStats> held = weakStats.lock();
        // A health of 0 means death only while the fight runs and the maximum is above 0; stats
        // that were never filled do not lose the fight.
        if (!held || health != 0.0f || held->MaxHealth().Value() <= 0.0f || !Running()) return;
        if (GameEntity* character = playerCharacter.Get()) character->PlayDeath();
        Fail();
      })
      .AddTo(disposables);
  player->Deck()
      .DrawPile()
      .Changed()
      .Subscribe([this](const ReadOnlyList<RunePtr>& pile) {
        if (engine::Text* text = deckInfoText.Get()) text->SetText(std::to_string(pile.Count()));
      })
      .AddTo(disposables);
  // Writes the count once by hand, so the label is right before the pile next changes.
  if (engine::Text* text = deckInfoText.Get()) text->SetText(std::to_string(player->Deck().DrawPile().Count()));
}

engine::Task<> FightStage::ApplyStageEffects() {
  FightStageEffectAsset* effect = settings ? settings->effectAsset : nullptr;
  if (!effect) co_return;
  if (IStatsEffect* onEnemy = effect->EnemyStatsEffect()) {
    co_await onEnemy->Apply(enemyStats);
    // The effect may have changed the maximum, so the enemy is filled up again; without this it
    // would start with the health of the old maximum.
    enemyStats->Health().SetValue(enemyStats->MaxHealth().Value());
  }
  if (IStatsEffect* onPlayer = effect->PlayerStatsEffect()) {
    // The player's health stays as it was: the modifier changes the maximum only.
    if (std::shared_ptr<EntityStats> stats = PlayerStats()) co_await onPlayer->Apply(stats);
  }
}

void FightStage::RequestPlay(PlayerController* source) {
  // A request during a play is dropped, not queued. The pending task is the lock, and IsPlaying
  // reads the same one.
  if (tryPlayHandTask.IsPending() || !Running()) return;
  engine::Log::Info("Try play hand");
  tryPlayHandTask = TryPlayHand(source);
}

engine::Task<> FightStage::TryPlayHand(PlayerController* source) {
  // The enemy may already be dead, and then there is nothing to play against.
  if (enemyStats->Health().Value() <= 0.0f || !source) co_return;
  // From the attack click until the played runes are discarded no click changes the selection, so the
  // runes scored are the runes discarded.
  PlayerController::SelectionFreeze frozen = source->FreezeSelection();
  engine::Log::Info("Evaluating player hand");
  // The fight or the controller may end while the play is shown: every step after a wait checks both.
  auto stillOn = [this, source] { return Running() && source->Player() != nullptr; };

  std::shared_ptr<ScoreInfo> info = co_await source->EvaluatePlayingHand();
  if (!info || !stillOn()) co_return;
  // Player and stats are held as shared pointers, so they outlive the waits below even if the
  // controller lets go of them.
  std::shared_ptr<Glimmerfold::Player> player = source->PlayerPtr();
  std::shared_ptr<EntityStats> stats = source->Stats();

  const float score = info->GetScore();
  engine::Log::Info("Player action with total score: {0}", score);
  const Split split = SplitScore(*info, score);

  // Health stops at 0: 30 left and 45 attack give 0. The upper bound is kept from going negative
  // because std::clamp needs its low bound not to exceed its high one.
  enemyStats->Health().SetValue(
      std::clamp(enemyStats->Health().Value() - split.attack, 0.0f, std::max(0.0f, enemyStats->MaxHealth().Value())));
  // The shield part adds to the armour left from earlier plays.
  stats->Armor().SetValue(std::max(stats->Armor().Value() + split.shield, 0.0f));
  stats->Health().SetValue(Healed(stats->Health().Value(), split.heal, stats->MaxHealth().Value()));

  for (const std::shared_ptr<Joker>& joker : player->Jokers().Items().ToVector()) {
    // The jokers get the split amounts, not what they achieved: 45 attack is passed on even if the
    // enemy had only 30 health.
    co_await joker->EvaluateAfterPlayerActionEffects(stats, split.attack, split.shield, split.heal);
    if (!stillOn()) co_return;
  }

  if (split.shield > 0.0f) PlayPlayerSound(true);
  if (split.heal > 0.0f) PlayPlayerSound(false);
  engine::Log::Info("Scored {0} for {1} points", info->ScoringHand() ? info->ScoringHand()->Label() : std::string(),
                    score);

  if (split.attack > 0.0f) {
    if (GameEntity* character = playerCharacter.Get()) {
      // The enemy's health has already dropped by now; this wait comes before the win is decided,
      // so the attack ends first.
      co_await character->ExecuteAttack(enemy.Get());
      if (!stillOn()) co_return;
    }
  }

  // A copy, since the loop waits between discards and the selection itself is emptied only after
  // it.
  const std::vector<RunePtr> selected = player->SelectedRunes().Items().ToVector();
  engine::Log::Info("Selected runes: {0}", selected.size());
  engine::Log::Info("Discarding selected runes {0}", selected.size());
  for (const RunePtr& rune : selected) {
    RankAsset* rank = rune->Rank().Value();
    engine::Log::Info("Discard {0} {1}", rank ? rank->Label() : std::string(),
                      rune->Symbol() ? rune->Symbol()->Label() : std::string());
    player->Deck().Discard(rune);
    // One pause per rune: five runes take 0.25 s to go.
    co_await engine::Delay(kDiscardStep);
    if (!stillOn()) co_return;
  }
  player->DiscardSelected();
  // Listeners hear of the play once the runes are discarded but before the win or the enemy's
  // turn. They may end the fight, hence the check that follows.
  playerPerformedAction.OnNext(this);
  if (!Running()) co_return;

  if (enemyStats->Health().Value() > 0.0f) {
    // The running turn's handle is kept aside, because the assignment below replaces it and the
    // new turn has to wait for the old one.
    engine::Task<> previous = enemyTurn;
    enemyTurn = NextTurn(previous);
  } else {
    WinFight();
  }
}

void FightStage::WinFight() {
  if (!Running()) return;
  // Changed before anything else, so a pending turn or a late Fail finds the fight over and stops.
  state = State::Won;
  if (GameEntity* foe = enemy.Get()) foe->PlayDeath();
  if (PlayerController* controller = playerController.Get()) controller->GetGameObject().SetActive(false);
  if (EntityStatsUI* panel = playerStatsUI.Get()) panel->GetGameObject().SetActive(false);
  if (EntityStatsUI* panel = enemyStatsUI.Get()) panel->GetGameObject().SetActive(false);
  LevelController* level = Level();
  if (!level) return;
  // The reward is paid before the level moves on or the win view opens, on both paths below.
  level->Currency1().SetValue(level->Currency1().Value() + kWinCurrency1);
  // The last stage goes straight on to the level's next step; earlier ones show the fight's own
  // win view.
  if (level->IsLastStage())
    level->Next().Forget();
  else
    Win().Forget();
}

engine::Task<> FightStage::NextTurn(engine::Task<> previous) {
  co_await engine::Delay(kTurnWait);
  // A turn asked for while the one before still runs waits for it: the enemy strikes once at a time.
  if (previous.IsPending()) {
    co_await previous;
    // The attack ends as the enemy steps back; it reaches its place a step later.
    co_await engine::Delay(GameEntity::kStepSeconds);
  }
  // A dead enemy does not strike, even while the play that killed it is still being shown.
  if (!Running() || enemyStats->Health().Value() <= 0.0f) co_return;
  PlayerController* controller = playerController.Get();
  if (!controller || !controller->Player()) co_return;
  // A scripted fight neither strikes nor draws here; only the check for empty runes remains.
  if (!isScripted) {
    co_await EnemyAttack();
    // The strike can bring the player to 0, which ends the fight through the health subscription,
    // so nothing is drawn after that.
    if (!Running() || !controller->Player()) co_return;
    co_await controller->DrawRunes();
    if (!Running() || !controller->Player()) co_return;
  }
  const Deck& deck = controller->Player()->Deck();
  // Checked after the draw, and both must be empty: a player with runes in hand and no pile plays
  // on.
  if (deck.ActiveRunes().IsEmpty() && deck.DrawPile().Count() == 0) Fail();
}

// The damage lands after the attack has been shown, and not at all if the fight ended meanwhile.
// Damage 10 with a multiplier of 0.5 hits for 15.
engine::Task<> FightStage::EnemyAttack() {
  if (GameEntity* foe = enemy.Get()) co_await foe->ExecuteAttack(playerCharacter.Get());
  if (!Running() || !settings) co_return;
  std::shared_ptr<EntityStats> stats = PlayerStats();
  if (!stats) co_return;
  LevelController* level = Level();
  LevelAsset* asset = level ? level->Asset() : nullptr;
  stats->Damage(Scaled(settings->damage, asset ? asset->EnemyDamageMultiplier() : 0.0f));
}

engine::Task<> FightStage::Win() {
  // The view runs on its own, so this task ends without waiting for it to close.
  if (FightWinView* view = winView.Get()) view->Show(this, kWinCurrency1).Forget();
  co_return;
}

void FightStage::Fail() {
  // Both the health subscription and the end of a turn can call this; the first call wins, so the
  // level is told once.
  if (!Running()) return;
  state = State::Lost;
  if (PlayerController* controller = playerController.Get()) controller->GetGameObject().SetActive(false);
  if (LevelController* level = Level()) level->Fail();
}

void FightStage::PlayPlayerSound(bool shield) {
  Brackenkit::SoundManager* sounds = soundManager.Get();
  if (!sounds || !gameSettings) return;
  const auto& prefab = shield ? gameSettings->sounds.shield : gameSettings->sounds.heal;
  Brackenkit::SoundController* sound = nullptr;
  if (!sounds->GetSound(prefab.Get(), sound) || !sound) return;
  // Placed before playing, so the sound starts at the character.
  if (GameEntity* character = playerCharacter.Get())
    sound->GetTransform().SetPosition(character->GetTransform().Position());
  sound->Play();
}

// Hiding only makes the panel transparent. Showing also slides it to zero from slideFrom beyond
// where it stands, so at rest a slideFrom of -300 starts it at -300.
void FightStage::ShowStatsPanel(EntityStatsUI* panel, bool value, float slideFrom, engine::Tween& slide) {
  if (!panel) return;
  if (engine::CanvasGroup* group = panel->CanvasGroup()) group->SetAlpha(value ? 1.0f : 0.0f);
  engine::RectTransform* rect = panel->RectTransform();
  if (!value || !rect) return;
  // Stops the slide that may still run, or two tweens would move the same panel.
  slide.Kill();
  rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(slideFrom, 0.0f));
  slide = engine::DOAnchorPos(*rect, glm::vec2(0.0f), kPanelSlideSeconds);
}

void FightStage::ShowPlayerStatsUI(bool value) {
  // A negative offset brings the player's panel in from the left; the enemy's comes from the
  // right.
  ShowStatsPanel(playerStatsUI.Get(), value, -kPanelSlide, playerPanelSlide);
}

void FightStage::ShowEnemyStatsUI(bool value) {
  ShowStatsPanel(enemyStatsUI.Get(), value, kPanelSlide, enemyPanelSlide);
}

void FightStage::ShowLevelProgressUI(bool value) {
  LevelController* level = Level();
  if (engine::RectTransform* panel = level ? level->LevelProgressUI() : nullptr) panel->GetGameObject().SetActive(value);
}

void FightStage::ReleasePooledVisuals() {
  LevelController* level = Level();
  Player* player = level ? level->player.get() : nullptr;
  if (!player) return;
  // Taken out from under the stage first: the stage object goes now, the pool takes them back later.
  auto release = [](VisualsOwner& owner) {
    IVisuals* visuals = owner.Visuals();
    // Visuals that by now belong to another owner are left alone.
    if (!visuals || visuals->Owner() != &owner) return;
    visuals->Transform().SetParent(nullptr, true);
    owner.ClearVisuals();
  };
  for (const RunePtr& rune : player->Deck().Runes().Items().ToVector()) release(*rune);
  // The hand is released as well as the deck's rune list; a rune without visuals is passed over.
  for (const RunePtr& rune : player->Deck().ActiveRunes().ToVector()) release(*rune);
  for (const std::shared_ptr<Joker>& joker : player->Jokers().Items().ToVector()) release(*joker);
}

void FightStage::Clear() {
  // The subscriptions go first, because their callbacks use this stage. The visuals must be
  // detached before the stage's object is destroyed, or those still under it would go with it.
  disposables.Clear();
  ReleasePooledVisuals();
  engine::Destroy(&GetGameObject());
}

}  // namespace Tessmor::Glimmerfold::Stages
