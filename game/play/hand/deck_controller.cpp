/*
 * Shows the hand on the board and spends or merges its runes. Initialize, which needs a player
 * with a deck, subscribes to the deck: a hand change empties the cells, clears the visuals of
 * runes no longer in the hand and lays rune i on cell i, and a cleared round empties the cells.
 * `runeVisuals_` lists the visuals on show and `animations_` the tweens moving them; a new set of
 * tweens for a visual replaces its old one.
 */
#include "game/play/hand/deck_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/player_controller.h"
#include "game/play/level_controller.h"
#include "game/rules/deck.h"
#include "game/rules/i_visuals.h"
#include "game/rules/player.h"
#include "game/rules/utils.h"
#include "game/shell/game_settings.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

namespace {
constexpr float kFlyDuration = 0.5f;
constexpr float kTurnDuration = 0.3f;
// The turn runs from 0.3 s to 0.6 s, so it ends 0.1 s after the rune has reached its cell.
constexpr float kTurnDelay = 0.3f;
constexpr float kGrowDuration = 0.3f;
const glm::vec3 kFaceDown{0.0f, 0.0f, 180.0f};
}  // namespace

void DeckController::OnActivated() {
  Brackenkit::ServiceLocator::GetService(gameSettings_);
  LevelController* level = nullptr;
  Brackenkit::ServiceLocator::GetService(level);
  level_ = level;
  Brackenkit::SoundManager* sounds = nullptr;
  Brackenkit::ServiceLocator::GetService(sounds);
  soundManager_ = sounds;
}

void DeckController::OnDeactivated() { disposables_.Clear(); }

Player* DeckController::Player() const {
  PlayerController* controller = playerController.Get();
  return controller ? controller->Player() : nullptr;
}

Deck* DeckController::Deck() const {
  // The qualifier is needed: inside the class, plain `Player` names the member function.
  Glimmerfold::Player* player = Player();
  return player ? &player->Deck() : nullptr;
}

int32_t DeckController::Count() const {
  Glimmerfold::Deck* deck = Deck();
  return deck ? deck->DrawPile().Count() : 0;
}

void DeckController::Initialize() {
  if (initialized_) return;
  Glimmerfold::Deck* deck = Deck();
  // `initialized_` stays false here, so a call made before the player is there can be repeated
  // later.
  if (!deck) return;
  deck->ActiveRunesChanged()
      .Subscribe([this](const ReadOnlyList<RunePtr>& hand) { ActiveRunesChanged(hand); })
      .AddTo(disposables_);
  deck->ClearedRound()
      .Subscribe([this](Glimmerfold::Deck*) {
        if (BoardController* grid = board.Get()) grid->ClearRunes();
      })
      .AddTo(disposables_);
  initialized_ = true;
}

void DeckController::ActiveRunesChanged(const ReadOnlyList<RunePtr>& hand) {
  BoardController* grid = board.Get();
  if (!grid) return;
  // Emptying the slots also detaches the visuals that will be kept; the loop below parents them
  // again, perhaps to another cell.
  grid->ClearRunes();

  const std::vector<RunePtr> runes = hand.ToVector();
  // Keep the visuals still shown for a rune of the hand; the others go back to their pool. A visual
  // that its rune has let go (the board handed it back) is no longer this board's.
  std::vector<engine::Ref<IVisuals>> kept;
  std::vector<engine::Ref<IVisuals>> cleared;
  for (const engine::Ref<IVisuals>& ref : runeVisuals_) {
    IVisuals* visuals = ref.Get();
    if (!visuals) continue;
    auto* owner = dynamic_cast<VisualsOwner*>(visuals->Owner());
    const bool inHand = owner && std::any_of(runes.begin(), runes.end(),
                                             [owner](const RunePtr& rune) { return rune.get() == owner; });
    if (!inHand)
      cleared.push_back(ref);
    else if (owner->Visuals() == visuals)
      kept.push_back(ref);
  }
  runeVisuals_ = std::move(kept);
  for (const engine::Ref<IVisuals>& ref : cleared) {
    if (IVisuals* visuals = ref.Get()) {
      // A tween left running would go on moving a visual that has been handed back.
      StopTweens(*visuals);
      visuals->Clear();
    }
  }

  const auto& cells = grid->Cells();
  for (int32_t i = 0; i < static_cast<int32_t>(runes.size()); ++i) {
    const RunePtr& rune = runes[static_cast<size_t>(i)];
    // The hand may be longer than the board: with 10 cells, the rune at index 10 gets no cell,
    // just a warning.
    BoardCellController* cell = i < static_cast<int32_t>(cells.size()) ? cells[static_cast<size_t>(i)].Get() : nullptr;
    if (!cell) {
      engine::Log::Warning("No board cell for rune {0} of the hand", i);
      continue;
    }
    auto found = std::find_if(runeVisuals_.begin(), runeVisuals_.end(), [&rune](const engine::Ref<IVisuals>& v) {
      return v && v->Owner() == rune.get();
    });
    IVisuals* visuals = found != runeVisuals_.end() ? found->Get() : nullptr;
    cell->Rune().SetValue(rune);
    if (!visuals) {
      engine::Log::Info("Creating visuals");
      visuals = rune->GetVisuals();
      if (!visuals) continue;
      runeVisuals_.emplace_back(visuals);
      visuals->GameObject().SetActive(true);
      engine::Transform& transform = visuals->Transform();
      // A new visual starts at the spawn point, if there is one, face down and at zero scale; the
      // tweens below bring it to the cell.
      if (engine::Transform* spawn = runeSpawnPoint.Get()) transform.SetPosition(spawn->Position());
      transform.SetLocalEulerAngles(kFaceDown);
      transform.SetLocalScale(glm::vec3(0.0f));
      PlayDrawFeedback();
    }
    engine::Transform& transform = visuals->Transform();
    // The parent comes first: the tweens aim at local zero, which is the origin of this cell.
    transform.SetParent(&cell->GetTransform(), true);
    // A kept visual gets the same tweens, so it slides over when its rune's place in the hand has
    // changed.
    ReplaceTweens(*visuals, {engine::DOLocalMove(transform, glm::vec3(0.0f), kFlyDuration).SetEase(engine::Ease::OutCubic),
                             engine::DOLocalRotate(transform, glm::vec3(0.0f), kTurnDuration).SetDelay(kTurnDelay),
                             engine::DOScale(transform, glm::vec3(1.0f), kGrowDuration)});
  }
}

void DeckController::PlayDrawFeedback() {
  Brackenkit::SoundController* sound = nullptr;
  if (soundManager_ && gameSettings_ && soundManager_->GetSound(gameSettings_->sounds.runeDraw.Get(), sound))
    sound->Play();
  Utils::PlayHaptics(Utils::HapticsType::Soft);
}

void DeckController::ReplaceTweens(IVisuals& visuals, std::initializer_list<engine::Tween> tweens) {
  StopTweens(visuals);
  animations_.push_back(Animation{engine::Ref<IVisuals>(&visuals), std::vector<engine::Tween>(tweens)});
}

// Kills the visual's tweens and drops its record. The same pass drops the records of other visuals
// that are gone or whose tweens have all ended, which keeps the list from growing.
void DeckController::StopTweens(IVisuals& visuals) {
  std::erase_if(animations_, [&visuals](Animation& animation) {
    IVisuals* target = animation.visuals.Get();
    const bool finished =
        std::none_of(animation.tweens.begin(), animation.tweens.end(), [](const engine::Tween& t) { return t.IsActive(); });
    if (target != &visuals) return finished || !target;
    for (engine::Tween& tween : animation.tweens) tween.Kill();
    return true;
  });
}

// Spends a rune, which must not be null. Setting its active flag to false also makes a cell that
// is watching it empty its slot. The result is true in every case.
bool DeckController::UseRune(const RunePtr& rune) {
  if (Glimmerfold::Deck* deck = Deck()) deck->RemovedRunes().Add(rune);
  rune->IsActive().SetValue(false);
  return true;
}

void DeckController::UseRunes(const std::vector<RunePtr>& runes) {
  for (const RunePtr& rune : runes) UseRune(rune);
}

// Uses up `from` to raise `to` by one level; neither may be null. The visual of `from` goes first,
// then `to` is raised and pulsed, then `from` is spent. The effect comes last and is optional, so
// a missing pool or prefab does not stop the merge.
void DeckController::MergeRunes(const RunePtr& from, const RunePtr& to) {
  if (from->Visuals()) from->ClearVisuals();
  to->Level().SetValue(to->Level().Value() + 1);
  IVisuals* target = to->Visuals();
  if (target) {
    engine::Transform& transform = target->Transform();
    // An interrupted grow or pulse can leave another scale, and the punch should swing around 1.
    transform.SetLocalScale(glm::vec3(1.0f));
    ReplaceTweens(*target, {engine::DOPunchScale(transform, glm::vec3(0.4f), 0.2f, 10, 1.0f)});
  }
  UseRune(from);
  Brackenkit::PoolManager* pool = level_ ? level_->poolManager.Get() : nullptr;
  if (!pool || !mergeFxPrefab) return;
  engine::GameObject* fx = pool->Get(mergeFxPrefab);
  if (!fx) return;
  if (target) fx->GetTransform().SetPosition(target->Transform().Position());
  fx->SetActive(true);
}

}  // namespace Tessmor::Glimmerfold
