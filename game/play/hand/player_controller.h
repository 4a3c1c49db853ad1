#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "game/rules/rune.h"
#include "kit/collections/read_only_list.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Tessmor::Brackenkit {
class SoundManager;
class UiElement;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

namespace Stages {
class EntityStats;
}
class DeckController;
class GameEvents;
class GameSettings;
class ICanPickUp;
class IVisuals;
class Joker;
class LevelController;
class Player;
class ScoreInfo;

// The player's side of a fight on screen: turns clicks and drags on rune visuals into selection and
// dragging, shows the attack button while runes are selected, draws the hand, runs the rune-by-rune
// scoring show of a play and lays out the row of the player's jokers.
class PlayerController : public engine::Component {
 public:
  using JokerPtr = std::shared_ptr<Joker>;

  // How far above the hand plane a dragged rune floats.
  static constexpr float kDragLift = 0.2f;
  // How fast a dragged rune follows the pointer (fraction of the way per second).
  static constexpr float kDragFollow = 30.0f;
  // Space between neighbouring jokers of the row.
  static constexpr float kJokerSpacing = 0.15f;
  // Wait between two drawing rounds and after each scored rune.
  static constexpr double kDrawStep = 0.05;
  static constexpr double kRuneScoreWait = 0.15;

  PlayerController();
  ~PlayerController() override;

  // The attack (play) button.
  engine::Ref<Brackenkit::UiElement> attackButton;
  // Parent of the joker row.
  engine::Ref<engine::Transform> jokersContainer;
  // The board layout of the hand.
  engine::Ref<DeckController> deckController;
  // Its position and up axis define the plane in which runes are dragged.
  engine::Ref<engine::Transform> handContainer;

  // The player's fighter stats in a fight.
  const std::shared_ptr<Stages::EntityStats>& Stats() const { return stats_; }
  // The bound player; nullptr while unbound.
  Glimmerfold::Player* Player() const { return player_.get(); }
  const std::shared_ptr<Glimmerfold::Player>& PlayerPtr() const { return player_; }
  // The gate of all player input.
  bool EnableControls() const { return enableControls_; }
  void SetEnableControls(bool enabled) { enableControls_ = enabled; }
  // Fired when the attack button is clicked while controls are enabled.
  engine::Observable<PlayerController*> TryPlayHand() const { return tryPlayHand_.AsObservable(); }
  // Fired with each rune after it has been scored.
  engine::Observable<RunePtr> ScoreRune() const { return scoreRune_.AsObservable(); }
  // The rune whose visual is being dragged, or nullptr.
  const engine::ReactiveProperty<RunePtr>& DraggingRune() const { return draggingRune_; }
  // True while a play is being scored.
  bool IsEvaluating() const { return isEvaluating_; }

  // Holds the selection as it stands for as long as it lives: rune clicks do nothing meanwhile. A play
  // holds one from the attack click until its runes are discarded, so the runes it scores are exactly
  // the runes it discards.
  class SelectionFreeze {
   public:
    SelectionFreeze() = default;
    explicit SelectionFreeze(PlayerController& controller);
    ~SelectionFreeze();
    SelectionFreeze(SelectionFreeze&& other) noexcept;
    SelectionFreeze& operator=(SelectionFreeze&& other) noexcept;
    SelectionFreeze(const SelectionFreeze&) = delete;
    SelectionFreeze& operator=(const SelectionFreeze&) = delete;

   private:
    void Release();

    engine::Ref<PlayerController> controller_;
  };
  [[nodiscard]] SelectionFreeze FreezeSelection() { return SelectionFreeze(*this); }
  // True while rune clicks leave the selection alone: a freeze is held or a play is being scored.
  bool IsSelectionFrozen() const { return isEvaluating_ || selectionFreezes_ > 0; }

  // Binds the controller to the player; binding the bound player again does nothing.
  void SetPlayer(std::shared_ptr<Glimmerfold::Player> player);
  // Fills the draw pile from the deck.
  void StartPlayer();
  // Draws up to the hand size; a call while a draw runs completes at once.
  engine::Task<> DrawRunes();
  // The scoring show of a play; the player's ScoreInfo, or nullptr when there is none.
  engine::Task<std::shared_ptr<ScoreInfo>> EvaluatePlayingHand();
  // Lays out the joker row.
  void UpdateJokerVisuals();

  // The handlers the binding subscribes.
  void PlayButtonClick(Brackenkit::UiElement* source);
  void RuneClick(IVisuals& visuals, const RunePtr& rune);
  void RuneDrag(IVisuals& visuals, const RunePtr& rune);
  void RuneEndDrag(IVisuals& visuals);
  void DraggingRuneChanged(const RunePtr& previous, const RunePtr& current);
  void JokerAdded(const JokerPtr& joker);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // The rune a pickable item shows, with its visual; false for anything that is not a rune's visual.
  static bool AsRuneVisuals(ICanPickUp* item, IVisuals*& visuals, RunePtr& rune);
  void HandChanged(const ReadOnlyList<RunePtr>& hand);
  void SelectionChanged(const ReadOnlyList<RunePtr>& selection);
  void ShowAttackButton(bool show);
  void PlayFeedback(bool evaluate);
  // Lets go of the joker visuals laid out before, keeping those of jokers still owned.
  void ReleaseJokerVisuals();
  int32_t BoardCellCount() const;

  std::shared_ptr<Stages::EntityStats> stats_;
  engine::Subject<PlayerController*> tryPlayHand_;
  engine::Subject<RunePtr> scoreRune_;
  engine::ReactiveProperty<RunePtr> draggingRune_{nullptr};
  engine::Ref<engine::Camera> cam_;
  GameSettings* gameSettings_ = nullptr;
  bool isDrawing_ = false;
  bool isEvaluating_ = false;
  // The freezes held now.
  int32_t selectionFreezes_ = 0;
  engine::DisposableBag disposables_;
  bool initialized_ = false;
  engine::Ref<LevelController> level_;
  engine::Ref<GameEvents> gameEvents_;
  engine::Ref<Brackenkit::SoundManager> soundManager_;
  bool enableControls_ = true;
  std::shared_ptr<Glimmerfold::Player> player_;
  // The joker visuals of the current row.
  std::vector<engine::Ref<IVisuals>> jokerVisuals_;
};

}  // namespace Tessmor::Glimmerfold
