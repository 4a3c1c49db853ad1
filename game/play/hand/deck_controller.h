#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "game/rules/rune.h"
#include "kit/collections/read_only_list.h"

namespace engine {
class Transform;
}

namespace Tessmor::Brackenkit {
class SoundManager;
}

namespace Tessmor::Glimmerfold {

class BoardController;
class Deck;
class GameSettings;
class IVisuals;
class LevelController;
class Player;
class PlayerController;

// Lays the player's hand on the rune board, rune i on cell i. A rune keeps its visual while it stays in
// the hand; a newly drawn rune gets a visual that flies in from the spawn point, and the visuals of runes
// that left the hand go back to their pool.
class DeckController : public engine::Component {
 public:
  // Where the visual of a newly drawn rune starts.
  engine::Ref<engine::Transform> runeSpawnPoint;
  // The effect shown where two runes merge.
  const engine::TemplateAsset* mergeFxPrefab = nullptr;
  // The controller whose player's deck is shown.
  engine::Ref<PlayerController> playerController;
  // The board the hand is laid on.
  engine::Ref<BoardController> board;

  // Subscribes to the player's deck; only the first call does anything.
  void Initialize();
  // Lays the hand on the board.
  void ActiveRunesChanged(const ReadOnlyList<RunePtr>& activeRunes);
  // Takes the rune out of play: into the removed runes, inactive. Always true.
  bool UseRune(const RunePtr& rune);
  void UseRunes(const std::vector<RunePtr>& runes);
  // Merges `from` into `to`: `to` gains a level, `from` is used up.
  void MergeRunes(const RunePtr& from, const RunePtr& to);

  // The player's current player; nullptr while the controller is unbound.
  Glimmerfold::Player* Player() const;
  // The number of runes still to draw.
  int32_t Count() const;
  // The rune visuals on the board, in the order they were made.
  const std::vector<engine::Ref<IVisuals>>& RuneVisuals() const { return runeVisuals_; }
  // Stops the layout tweens running on `visuals` and keeps `tweens` as its new ones, so that one
  // animation of a visual never fights another.
  void ReplaceTweens(IVisuals& visuals, std::initializer_list<engine::Tween> tweens);
  // Stops the tweens running on `visuals`.
  void StopTweens(IVisuals& visuals);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  struct Animation {
    engine::Ref<IVisuals> visuals;
    std::vector<engine::Tween> tweens;
  };

  Glimmerfold::Deck* Deck() const;
  // Plays the draw sound and the soft haptic of a rune arriving.
  void PlayDrawFeedback();

  GameSettings* gameSettings_ = nullptr;
  engine::Ref<LevelController> level_;
  engine::Ref<Brackenkit::SoundManager> soundManager_;
  engine::DisposableBag disposables_;
  bool initialized_ = false;
  std::vector<engine::Ref<IVisuals>> runeVisuals_;
  std::vector<Animation> animations_;
};

}  // namespace Tessmor::Glimmerfold
