#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/tasks/awaitables.h"
#include "game/onboarding/tutorial_fight.h"
#include "game/play/hand/player_controller.h"
#include "game/play/level_controller.h"
#include "game/play/stages/stage_controller.h"
#include "game/rules/player.h"
#include "kit/ui/ui_element.h"

// A fight for tests of the tutorial: the real hand (board, player controller, attack button, from a
// template such as the test fight) with a stand-in for the fight's rules. A play takes 0.2 s, discards
// the selection and reports itself; while the fight is not scripted a play is followed by an enemy turn,
// which is only counted.
namespace Tessmor::Glimmerfold::testing {

class TutorialTestFight : public Stages::StageController {
 public:
  engine::Ref<PlayerController> playerController;
  engine::Ref<engine::Transform> enemy;
  engine::Ref<engine::RectTransform> enemyStats;
  engine::Ref<engine::RectTransform> scoringHandView;
  engine::Ref<engine::RectTransform> multiplier;

  bool isScripted = false;
  bool levelProgressShown = true;
  bool enemyStatsShown = true;
  bool playerStatsShown = true;
  int enemyAttacks = 0;
  int enemyTurns = 0;
  // The selections played, in order.
  std::vector<std::vector<RunePtr>> plays;
  // Whether the controls were on at each play.
  std::vector<bool> controlsAtPlay;
  engine::Subject<bool> performed;

  std::string GetLabel() const override { return "Fight"; }
  void Clear() override { engine::Destroy(&GetGameObject()); }

 protected:
  engine::Task<void> StartStage() override {
    LevelController* level = Level();
    if (level && playerController) {
      playerController->SetPlayer(level->player);
      playerController->StartPlayer();
      playerController->TryPlayHand()
          .Subscribe([this](PlayerController*) { Play().Forget(); })
          .AddTo(disposables);
      // The opening draw, which finds the scripted start's deck empty.
      if (!isScripted) co_await playerController->DrawRunes();
    }
    co_await engine::NextFrame();
    PublishStarted();
  }
  void OnDestroyed() override { disposables.Clear(); }

 private:
  engine::Task<void> Play() {
    if (playing) co_return;
    playing = true;
    Player* player = playerController->Player();
    plays.push_back(player->SelectedRunes().Items().ToVector());
    controlsAtPlay.push_back(playerController->EnableControls());
    co_await engine::Delay(0.2);
    player->DiscardSelected();
    playing = false;
    performed.OnNext(true);
    if (!isScripted) ++enemyTurns;
  }

  bool playing = false;
  engine::DisposableBag disposables;
};

// The tutorial's view of a TutorialTestFight.
class TutorialTestFightView : public TutorialFight {
 public:
  explicit TutorialTestFightView(TutorialTestFight* fight) : fight_(fight) {}

  bool IsScripted() const override { return fight_ && fight_->isScripted; }
  void SetIsScripted(bool value) override {
    if (fight_) fight_->isScripted = value;
  }
  void ShowLevelProgressUI(bool value) override {
    if (fight_) fight_->levelProgressShown = value;
  }
  void ShowEnemyStatsUI(bool value) override {
    if (fight_) fight_->enemyStatsShown = value;
  }
  void ShowPlayerStatsUI(bool value) override {
    if (fight_) fight_->playerStatsShown = value;
  }
  engine::Disposable OnPlayerPerformedAction(std::function<void()> handler) override {
    if (!fight_) return {};
    return fight_->performed.AsObservable().Subscribe([handler](bool) { handler(); });
  }
  engine::Task<void> EnemyAttack() override {
    if (fight_) ++fight_->enemyAttacks;
    co_await engine::Delay(0.1);
  }
  Glimmerfold::PlayerController* PlayerController() const override {
    return fight_ ? fight_->playerController.Get() : nullptr;
  }
  engine::Transform* EnemyCharacter() const override { return fight_ ? fight_->enemy.Get() : nullptr; }
  engine::RectTransform* EnemyStatsUI() const override { return fight_ ? fight_->enemyStats.Get() : nullptr; }
  engine::RectTransform* ScoringHandView() const override { return fight_ ? fight_->scoringHandView.Get() : nullptr; }
  engine::RectTransform* ScoringHandMultiplier() const override { return fight_ ? fight_->multiplier.Get() : nullptr; }

 private:
  engine::Ref<TutorialTestFight> fight_;
};

// The tutorial's finder for test fights.
inline std::unique_ptr<TutorialFight> FindTutorialTestFight(Stages::StageController* stage) {
  auto* fight = dynamic_cast<TutorialTestFight*>(stage);
  if (!fight) return nullptr;
  return std::make_unique<TutorialTestFightView>(fight);
}

// A template of test fights whose hand comes from `handTemplate` (the root's PlayerController, found in
// its children, with its attack button) and whose enemy and panels stand on the hand's canvas.
inline engine::Template<Stages::StageController> TutorialTestFightTemplate(const engine::TemplateAsset* handTemplate) {
  return engine::Template<Stages::StageController>(
      engine::TemplateAsset::Register("TutorialTestFight", [handTemplate](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("TutorialTestFight", parent);
        auto* fight = root->AddComponent<TutorialTestFight>();
        engine::GameObject* hand = handTemplate->Instantiate(root);
        auto controllers = hand->GetComponentsInChildren<PlayerController>(true);
        if (!controllers.empty()) fight->playerController = controllers.front();
        auto* enemy = engine::GameObject::Create("Enemy", root);
        enemy->GetTransform().SetLocalPosition({1.5f, 2.0f, 0.0f});
        fight->enemy = &enemy->GetTransform();
        Brackenkit::UiElement* button = fight->playerController ? fight->playerController->attackButton.Get() : nullptr;
        engine::GameObject* canvas = button ? button->GetGameObject().Parent() : hand;
        auto rect = [canvas](const char* name, glm::vec2 at, glm::vec2 size) {
          engine::RectTransform* r = engine::GameObject::CreateUi(name, canvas)->GetRectTransform();
          r->SetAnchoredPosition(at);
          r->SetSizeDelta(size);
          return r;
        };
        fight->enemyStats = rect("EnemyStats", {200.0f, 600.0f}, {300.0f, 120.0f});
        fight->scoringHandView = rect("ScoringHandView", {0.0f, -200.0f}, {600.0f, 200.0f});
        fight->multiplier = rect("Multiplier", {150.0f, -200.0f}, {120.0f, 120.0f});
        return root;
      }));
}

}  // namespace Tessmor::Glimmerfold::testing
