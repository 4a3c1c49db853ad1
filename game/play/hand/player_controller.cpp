/*
 * Binds one player to the input and the scene: it turns clicks and drags into a rune selection,
 * keeps the joker row in step and paces drawing and scoring. SetPlayer makes the subscriptions and
 * holds them in disposables_, so clearing that bag cuts the links to the previous player.
 * OnActivated must run before it, because it looks up the services that SetPlayer subscribes to. A
 * click changes only the player's selected runes; highlights and the attack button follow from the
 * selection's own change stream. DrawRunes and EvaluatePlayingHand are coroutines that raise a
 * flag while they run.
 */
#include "game/play/hand/player_controller.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/transform_tweens.h"
#include "engine/world/camera.h"
#include "engine/world/plane.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/level_controller.h"
#include "game/rules/entity_stats.h"
#include "game/rules/i_visuals.h"
#include "game/rules/joker.h"
#include "game/rules/player.h"
#include "game/rules/score_info.h"
#include "game/rules/utils.h"
#include "game/shell/game_events.h"
#include "game/shell/game_settings.h"
#include "game/shell/i_can_pick_up.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "kit/util/utils.h"

namespace Tessmor::Glimmerfold {

namespace {
// Seconds a released rune takes to settle back on its cell.
constexpr float kReturnDuration = 0.3f;

// Looks a service up and wraps it in a Ref; the pointer starts as null, so callers test the Ref
// before they use it.
template <class T>
engine::Ref<T> Service() {
  T* service = nullptr;
  Brackenkit::ServiceLocator::GetService(service);
  return engine::Ref<T>(service);
}
}  // namespace

PlayerController::PlayerController() : stats_(std::make_shared<Stages::EntityStats>()) {}

PlayerController::~PlayerController() = default;

// If this has not run, gameEvents_ is empty and SetPlayer skips the click and drag subscriptions.
void PlayerController::OnActivated() {
  level_ = Service<LevelController>();
  gameEvents_ = Service<GameEvents>();
  Brackenkit::ServiceLocator::GetService(gameSettings_);
  soundManager_ = Service<Brackenkit::SoundManager>();
}

// Forgetting the player matters as much as dropping the subscriptions: SetPlayer returns early for
// the player it already holds, so without the reset the same player could not be bound again.
void PlayerController::OnDeactivated() {
  disposables_.Clear();
  player_ = nullptr;
  ShowAttackButton(false);
}

// Returns false and leaves both outputs untouched when the item is not a rune's visual, so the
// event handlers ignore other things that can be picked up.
bool PlayerController::AsRuneVisuals(ICanPickUp* item, IVisuals*& visuals, RunePtr& rune) {
  auto* runeVisuals = dynamic_cast<RuneVisuals*>(item);
  if (!runeVisuals) return false;
  visuals = runeVisuals;
  rune = runeVisuals->Rune();
  return true;
}

// Setting the same player again changes nothing, which prevents double subscriptions. Null
// unbinds: the old subscriptions go, the attack button hides and nothing new is set up.
void PlayerController::SetPlayer(std::shared_ptr<Glimmerfold::Player> player) {
  if (player == player_) return;
  player_ = std::move(player);
  disposables_.Clear();
  ShowAttackButton(false);
  if (!player_) return;
  // Must follow the assignment of player_, since the deck controller gets its player from its
  // player controller.
  if (DeckController* deck = deckController.Get()) deck->Initialize();
  cam_ = engine::Camera::Main();

  if (Brackenkit::UiElement* button = attackButton.Get()) {
    // The filter reads enableControls_ at each click, so switching controls on or off takes effect
    // without subscribing again.
    button->Click()
        .Where([this](Brackenkit::UiElement*) { return enableControls_; })
        .Subscribe([this](Brackenkit::UiElement* source) { PlayButtonClick(source); })
        .AddTo(disposables_);
  }
  if (GameEvents* events = gameEvents_.Get()) {
    events->EndDrag()
        .Subscribe([this](ICanPickUp* item) {
          IVisuals* visuals = nullptr;
          RunePtr rune;
          if (AsRuneVisuals(item, visuals, rune)) RuneEndDrag(*visuals);
        })
        .AddTo(disposables_);
    events->Click()
        .Where([this](ICanPickUp*) { return enableControls_; })
        .Subscribe(
            [this](ICanPickUp* item) {
              IVisuals* visuals = nullptr;
              RunePtr rune;
              if (AsRuneVisuals(item, visuals, rune)) RuneClick(*visuals, rune);
            },
            [] {
              engine::Log::Info("Completed");
              // A stream here ends only by completing, never by failing: its result is a success.
              engine::Log::Info("Success");
            })
        .AddTo(disposables_);
    events->Drag()
        .Where([this](ICanPickUp*) { return enableControls_; })
        .Subscribe([this](ICanPickUp* item) {
          IVisuals* visuals = nullptr;
          RunePtr rune;
          if (AsRuneVisuals(item, visuals, rune)) RuneDrag(*visuals, rune);
        })
        .AddTo(disposables_);
  }
  // Pairs are needed because the release of a rune sets the value to null; only the previous value
  // still tells which rune it was.
  draggingRune_.AsObservable()
      .Pairwise()
      .Subscribe([this](const engine::Pair<RunePtr>& pair) { DraggingRuneChanged(pair.previous, pair.current); })
      .AddTo(disposables_);
  player_->Deck()
      .ActiveRunesChanged()
      .Subscribe([this](const ReadOnlyList<RunePtr>& hand) { HandChanged(hand); })
      .AddTo(disposables_);
  player_->Jokers().ItemAdded().Subscribe([this](const JokerPtr& joker) { JokerAdded(joker); }).AddTo(disposables_);
  player_->Jokers()
      .Changed()
      .Subscribe([this](const ReadOnlyList<JokerPtr>&) { UpdateJokerVisuals(); })
      .AddTo(disposables_);
  player_->SelectedRunes()
      .Changed()
      .Subscribe([this](const ReadOnlyList<RunePtr>& selection) { SelectionChanged(selection); })
      .AddTo(disposables_);

  // Jokers the player owned before the subscriptions were made raise no event here, so the row is
  // laid out once by hand.
  UpdateJokerVisuals();
  initialized_ = true;
}

void PlayerController::StartPlayer() {
  if (player_) player_->Deck().ClearAndInitDrawPile();
}

// The button hides after the listeners were told, whatever they did with the request. It shows
// again at the next selection change that leaves at least one rune selected.
void PlayerController::PlayButtonClick(Brackenkit::UiElement*) {
  tryPlayHand_.OnNext(this);
  ShowAttackButton(false);
}

// Toggles the rune. Removing works at any time, adding only below the limit: with a limit of 5 and
// five runes selected, clicking a sixth leaves the selection as it is, while clicking one of the
// five frees a place.
void PlayerController::RuneClick(IVisuals& visuals, const RunePtr& rune) {
  // A play under way keeps its selection: no toggle, no sound, no haptic.
  if (!player_ || IsSelectionFrozen()) return;
  // A click that arrives for the rune still marked as dragged belongs to the drag and must not
  // toggle it.
  if (const RunePtr& dragged = draggingRune_.Value(); dragged && dragged->Visuals() == &visuals) return;
  ReactiveList<RunePtr>& selection = player_->SelectedRunes();
  const int32_t limit = gameSettings_ ? gameSettings_->scoringHandSize : 5;
  if (selection.Contains(rune))
    selection.Remove(rune);
  else if (selection.Count() < limit)
    selection.Add(rune);
  PlayFeedback(false);
}

// Holds the selection still for as long as the object lives. A count rather than a flag lets
// freezes overlap: two of them raise it from 0 to 2, and ending one leaves 1.
PlayerController::SelectionFreeze::SelectionFreeze(PlayerController& controller) : controller_(&controller) {
  ++controller.selectionFreezes_;
}

PlayerController::SelectionFreeze::~SelectionFreeze() {
  Release();
}

// The source is left empty, so its destructor does not lower the count a second time.
PlayerController::SelectionFreeze::SelectionFreeze(SelectionFreeze&& other) noexcept
    : controller_(std::exchange(other.controller_, engine::Ref<PlayerController>())) {}

// Gives up its own freeze before taking over the other one; the self-check keeps an object
// assigned to itself from losing the freeze it holds.
PlayerController::SelectionFreeze& PlayerController::SelectionFreeze::operator=(
    SelectionFreeze&& other) noexcept {
  if (this != &other) {
    Release();
    controller_ = std::exchange(other.controller_, engine::Ref<PlayerController>());
  }
  return *this;
}

// Resetting the reference makes a repeated call harmless: the second one finds no controller and
// leaves the count alone.
void PlayerController::SelectionFreeze::Release() {
  if (PlayerController* controller = controller_.Get()) --controller->selectionFreezes_;
  controller_.Reset();
}

// Marks the rune as dragged before the checks, so the drag is registered even when no camera or
// hand container is there to move it. The pointer is projected onto the plane through the hand
// container, at right angles to its up direction.
void PlayerController::RuneDrag(IVisuals& visuals, const RunePtr& rune) {
  draggingRune_.SetValue(rune);
  engine::Transform* hand = handContainer.Get();
  engine::Camera* cam = cam_.Get();
  if (!hand || !cam) return;
  const glm::vec3 up = glm::normalize(hand->Up());
  const engine::Plane plane(up, hand->Position());
  const engine::Ray ray = cam->ScreenPointToRay(glm::vec2(engine::Input::MousePosition()));
  float enter = 0.0f;
  // The ray misses the plane or meets it no further than its origin, so there is no point to
  // follow and the rune stays where it is.
  if (!plane.Raycast(ray, enter) || enter <= 0.0f) return;
  // The pointer moves the rune now; the layout must not pull it back meanwhile.
  if (DeckController* deck = deckController.Get()) deck->StopTweens(visuals);
  const glm::vec3 target = ray.GetPoint(enter) + up * kDragLift;
  engine::Transform& transform = visuals.Transform();
  // The share of the remaining distance covered in this call. A product of 0.25 moves the rune a
  // quarter of the way; 1.5, after a long frame, is cut to 1 and lands on the target instead of
  // shooting past it.
  const float t = glm::clamp(engine::Time::DeltaTime() * kDragFollow, 0.0f, 1.0f);
  const glm::vec3 position = transform.Position();
  transform.SetPosition(position + (target - position) * t);
}

void PlayerController::RuneEndDrag(IVisuals& visuals) {
  // Ends whether or not controls are on, so that no rune is left marked as dragged or off its cell.
  draggingRune_.SetValue(nullptr);
  engine::Transform& transform = visuals.Transform();
  engine::Tween scale = engine::DOScale(transform, glm::vec3(1.0f), kReturnDuration);
  // The visual is a child of its cell, so local zero is the cell's own origin and no world
  // position has to be worked out.
  engine::Tween move = engine::DOLocalMove(transform, glm::vec3(0.0f), kReturnDuration);
  if (DeckController* deck = deckController.Get()) deck->ReplaceTweens(visuals, {scale, move});
}

// Acts on the rune that is no longer dragged: going from none to a rune does nothing, while going
// from a rune to none or to another sends the previous one home. If no cell holds that rune any
// more, nothing moves.
void PlayerController::DraggingRuneChanged(const RunePtr& previous, const RunePtr& current) {
  if (!previous || previous == current) return;
  DeckController* deck = deckController.Get();
  BoardController* board = deck ? deck->board.Get() : nullptr;
  if (!board) return;
  for (const engine::Ref<BoardCellController>& cell : board->Cells()) {
    if (!cell || cell->Rune().Value() != previous) continue;
    if (IVisuals* visuals = previous->Visuals()) {
      engine::Transform& transform = visuals->Transform();
      deck->ReplaceTweens(*visuals, {engine::DOLocalMove(transform, glm::vec3(0.0f), kReturnDuration),
                                     engine::DOLocalRotate(transform, glm::vec3(0.0f), kReturnDuration)});
    }
    return;
  }
}

// Drops selected runes that left the hand: with A, B and C selected and a new hand of B and D, A
// and C go. The loop walks a copy because Remove changes the list itself.
void PlayerController::HandChanged(const ReadOnlyList<RunePtr>& hand) {
  if (!player_) return;
  const std::vector<RunePtr> runes = hand.ToVector();
  for (const RunePtr& rune : player_->SelectedRunes().Items().ToVector())
    if (std::find(runes.begin(), runes.end(), rune) == runes.end()) player_->SelectedRunes().Remove(rune);
}

// Walks the whole hand, not just the selection, so that runes just deselected lose their highlight
// too.
void PlayerController::SelectionChanged(const ReadOnlyList<RunePtr>& selection) {
  if (!player_) return;
  const std::vector<RunePtr> selected = selection.ToVector();
  for (const RunePtr& rune : player_->Deck().ActiveRunes())
    if (IVisuals* visuals = rune->Visuals())
      visuals->SetHighlight(std::find(selected.begin(), selected.end(), rune) != selected.end());
  ShowAttackButton(!selected.empty());
}

void PlayerController::ShowAttackButton(bool show) {
  if (Brackenkit::UiElement* button = attackButton.Get()) button->GetGameObject().SetActive(show);
}

// The sound needs both the sound manager and the settings; the haptic plays without them.
void PlayerController::PlayFeedback(bool evaluate) {
  Brackenkit::SoundController* sound = nullptr;
  if (soundManager_ && gameSettings_) {
    const auto& prefab = evaluate ? gameSettings_->sounds.runeEvaluate : gameSettings_->sounds.runeClick;
    if (soundManager_->GetSound(prefab.Get(), sound)) sound->Play();
  }
  Utils::PlayHaptics(Utils::HapticsType::Soft);
}

// A visual stays only if a current joker and the visual point at each other, since either link
// alone may be out of date. Without a player the joker list is empty, so the whole row is cleared;
// references whose visual is gone are just dropped.
void PlayerController::ReleaseJokerVisuals() {
  const std::vector<JokerPtr> jokers = player_ ? player_->Jokers().Items().ToVector() : std::vector<JokerPtr>{};
  std::erase_if(jokerVisuals_, [&jokers](const engine::Ref<IVisuals>& ref) {
    IVisuals* visuals = ref.Get();
    if (!visuals) return true;
    const bool stillShown = std::any_of(jokers.begin(), jokers.end(), [visuals](const JokerPtr& joker) {
      return joker->Visuals() == visuals && visuals->Owner() == joker.get();
    });
    if (stillShown) return false;
    visuals->Clear();
    return true;
  });
}

// Releasing comes before the player check, so the row is emptied even when no player is bound.
void PlayerController::UpdateJokerVisuals() {
  ReleaseJokerVisuals();
  if (!player_) return;
  const std::vector<JokerPtr> jokers = player_->Jokers().Items().ToVector();
  const int32_t n = static_cast<int32_t>(jokers.size());
  for (int32_t i = 0; i < n; ++i) {
    const JokerPtr& joker = jokers[static_cast<size_t>(i)];
    IVisuals* visuals = joker->Visuals();
    // Having a visual is not enough: one this row does not track counts as not shown, and the
    // joker is asked for its visuals. A joker that yields none is skipped, but its place in the
    // row stays empty.
    const bool shown =
        visuals && std::find(jokerVisuals_.begin(), jokerVisuals_.end(), engine::Ref<IVisuals>(visuals)) != jokerVisuals_.end();
    if (!shown) {
      visuals = joker->GetVisuals();
      if (!visuals) continue;
      jokerVisuals_.emplace_back(visuals);
    }
    visuals->GameObject().SetActive(true);
    // A pooled visual keeps the pose it had where it was last shown (a shop's slot, or the world when it
    // was added during the fight): the row sets the whole of its own.
    Brackenkit::Utils::SetParentReset(visuals->Transform(), jokersContainer.Get());
    // Centres the row on its container. With three jokers the offsets are -1, 0 and 1 times the
    // spacing, with two -0.5 and 0.5, and a single joker sits at 0.
    visuals->Transform().SetLocalPosition(
        {static_cast<float>(1 - n) * 0.5f * kJokerSpacing + static_cast<float>(i) * kJokerSpacing, 0.0f, 0.0f});
    visuals->SetHighlight(false);
  }
}

// Only takes the visual into the row's list and container; UpdateJokerVisuals then finds it
// tracked and gives it its place.
void PlayerController::JokerAdded(const JokerPtr& joker) {
  IVisuals* visuals = joker->GetVisuals();
  if (!visuals) return;
  jokerVisuals_.emplace_back(visuals);
  visuals->Transform().SetParent(jokersContainer.Get(), true);
  visuals->GameObject().SetActive(true);
}

// Gives 0 when the deck controller or the board is absent, which DrawRunes takes as no limit.
int32_t PlayerController::BoardCellCount() const {
  DeckController* deck = deckController.Get();
  BoardController* board = deck ? deck->board.Get() : nullptr;
  return board ? static_cast<int32_t>(board->Cells().size()) : 0;
}

// Draws one rune per step until the player has no more to draw. A call made while another is still
// drawing returns at once. The local copy keeps the player alive across the waits, even if
// SetPlayer replaces it.
engine::Task<> PlayerController::DrawRunes() {
  if (isDrawing_ || !player_) co_return;
  std::shared_ptr<Glimmerfold::Player> player = player_;
  isDrawing_ = true;
  try {
    const int32_t cells = BoardCellCount();
    // Rune i lies on cell i, so a hand larger than the board would have runes without a cell. On a
    // board of 5 by 2, a hand size of 12 is lowered to 10 in the stats themselves.
    if (const auto& stats = player->Stats(); stats && cells > 0 && stats->HandSize().Value() > cells) {
      engine::Log::Warning("Hand size {0} is larger than the board's {1} cells; the hand holds {1}",
                           stats->HandSize().Value(), cells);
      stats->HandSize().SetValue(cells);
    }
    while (player->Draw()) co_await engine::Delay(kDrawStep);
  } catch (...) {
    // Without this reset a failed draw would leave the flag up and block each later call.
    isDrawing_ = false;
    throw;
  }
  isDrawing_ = false;
}

// Plays the scoring show and returns the score it started from, or null when there is no player or
// no scoring hand. For each rune the jokers are awaited one after another, and scoreRune_ fires
// only when they have finished with it.
engine::Task<std::shared_ptr<ScoreInfo>> PlayerController::EvaluatePlayingHand() {
  std::shared_ptr<Glimmerfold::Player> player = player_;
  std::shared_ptr<ScoreInfo> info = player ? player->PlayerScoringHand().ScoreInfo() : nullptr;
  if (!info) {
    engine::Log::Info("No scoring hand!");
    co_return nullptr;
  }
  isEvaluating_ = true;
  try {
    // The show walks the hand as it was played, whatever changes meanwhile.
    const std::vector<RunePtr> runes = info->Runes();
    for (const RunePtr& rune : runes) {
      if (IVisuals* visuals = rune->Visuals())
        engine::DOPunchScale(visuals->Transform(), glm::vec3(0.3f), 0.2f, 10, 1.0f);
      PlayFeedback(true);
      co_await engine::Delay(kRuneScoreWait);
      // The jokers are copied afresh for each rune, so a change to the list during a wait cannot
      // upset this loop and counts from the next rune on.
      for (const JokerPtr& joker : player->Jokers().Items().ToVector())
        co_await joker->EvaluateRune(player, player->PlayerScoringHand().ScoreInfo(), rune);
      scoreRune_.OnNext(rune);
    }
    // Effects of the completed hand come last, after each rune has been scored.
    for (const JokerPtr& joker : player->Jokers().Items().ToVector())
      co_await joker->EvaluateHandCompleted(player, player->PlayerScoringHand().ScoreInfo());
  } catch (...) {
    isEvaluating_ = false;
    throw;
  }
  isEvaluating_ = false;
  co_return info;
}

}  // namespace Tessmor::Glimmerfold
