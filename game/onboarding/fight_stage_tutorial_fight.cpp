/*
 * Adapts a fight stage to the interface the tutorial script drives. FindFightStage checks the
 * stage's type and wraps it; from then on calls are forwarded to the stage through a weak
 * reference. Once the stage is gone, setters do nothing, getters give false or null, and tasks
 * finish at once, so the script has to check the pointers it gets.
 */
#include "game/onboarding/fight_stage_tutorial_fight.h"

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/views/scoring_hand_view.h"

namespace Tessmor::Glimmerfold {
namespace {

class FightStageTutorialFight : public TutorialFight {
 public:
  explicit FightStageTutorialFight(Stages::FightStage* fight) : fight_(fight) {}

  bool IsScripted() const override { return fight_ && fight_->IsScripted(); }
  void SetIsScripted(bool value) override {
    if (fight_) fight_->SetIsScripted(value);
  }
  void ShowLevelProgressUI(bool value) override {
    if (fight_) fight_->ShowLevelProgressUI(value);
  }
  void ShowEnemyStatsUI(bool value) override {
    if (fight_) fight_->ShowEnemyStatsUI(value);
  }
  void ShowPlayerStatsUI(bool value) override {
    if (fight_) fight_->ShowPlayerStatsUI(value);
  }
  engine::Disposable OnPlayerPerformedAction(std::function<void()> handler) override {
    if (!fight_) return {};
    // The stage argument is dropped, as the script only needs to know that an action happened. The
    // returned Disposable governs the subscription; with no stage it is empty and the handler is
    // not registered.
    return fight_->PlayerPerformedAction().Subscribe([handler](Stages::FightStage*) { handler(); });
  }
  engine::Task<void> EnemyAttack() override {
    // With no stage the coroutine finishes without waiting, so an awaiting caller simply goes on.
    if (Stages::FightStage* fight = fight_.Get()) co_await fight->EnemyAttack();
  }
  Glimmerfold::PlayerController* PlayerController() const override {
    return fight_ ? fight_->playerController.Get() : nullptr;
  }
  engine::Transform* EnemyCharacter() const override {
    // Two things can be missing, the stage or its enemy, and both come out as null.
    GameEntity* enemy = fight_ ? fight_->EnemyCharacter() : nullptr;
    return enemy ? &enemy->GetTransform() : nullptr;
  }
  engine::RectTransform* EnemyStatsUI() const override {
    EntityStatsUI* panel = fight_ ? fight_->EnemyStatsUI() : nullptr;
    return panel ? panel->RectTransform() : nullptr;
  }
  engine::RectTransform* ScoringHandView() const override {
    Glimmerfold::ScoringHandView* view = fight_ ? fight_->ScoringHandView() : nullptr;
    return view ? view->RectTransform() : nullptr;
  }
  engine::RectTransform* ScoringHandMultiplier() const override {
    Glimmerfold::ScoringHandView* view = fight_ ? fight_->ScoringHandView() : nullptr;
    return view ? view->MultiplierContainer() : nullptr;
  }

 private:
  engine::Ref<Stages::FightStage> fight_;
};

}  // namespace

std::unique_ptr<TutorialFight> FindFightStage(Stages::StageController* stage) {
  auto* fight = dynamic_cast<Stages::FightStage*>(stage);
  // The cast gives null for a null stage as well as for another stage type, so both end in nullptr
  // here.
  if (!fight) return nullptr;
  return std::make_unique<FightStageTutorialFight>(fight);
}

}  // namespace Tessmor::Glimmerfold
