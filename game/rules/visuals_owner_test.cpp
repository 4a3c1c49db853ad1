/*
 * Checks how runes and jokers take, replace, detach and clear their visuals, with a recording
 * component standing where the game's visuals would be. The fixture registers that component's
 * builder under two template names and points the rune and joker prefabs at them. A test that
 * needs visuals then opens a level, since the pool is reached through the registered level
 * controller. The recorder's counters show which calls reached which visual.
 */
#include "game/rules/visuals_owner.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "game/play/level_controller.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "testing/rules_test_content.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {
namespace {

// A visual that only records what its owner asks of it.
class RecordingVisuals : public engine::Component, public IVisuals {
 public:
  IWithVisuals* Owner() const override { return owner_.get(); }
  engine::Transform& Transform() const override { return GetTransform(); }
  bool Highlight() const override { return highlight_; }
  void SetHighlight(bool highlight) override { highlight_ = highlight; }
  // Counts a repeated binding to the same owner as well, so that a double binding shows in the
  // counter.
  IVisuals* SetOwner(std::shared_ptr<IWithVisuals> owner) override {
    owner_ = std::move(owner);
    ++setOwnerCalls;
    return this;
  }
  void Clear() override {
    owner_.reset();
    ++clearCalls;
    GetGameObject().SetActive(false);
  }
  // Unlike Clear, leaves the object active, which is how the tests tell the two apart.
  void Detach() override {
    owner_.reset();
    ++detachCalls;
  }

  int setOwnerCalls = 0;
  int clearCalls = 0;
  int detachCalls = 0;

 private:
  // Keeps the owner alive while the visual is bound; Clear and Detach release it.
  std::shared_ptr<IWithVisuals> owner_;
  bool highlight_ = false;
};

engine::GameObject* BuildRecordingVisual(engine::GameObject* parent) {
  auto* object = engine::GameObject::Create("Visual", parent);
  object->AddComponent<RecordingVisuals>();
  return object;
}

class VisualsOwnerTest : public ::testing::Test {
 protected:
  VisualsOwnerTest() {
    engine::TemplateAsset::Register("VisualsOwnerTestRune", BuildRecordingVisual);
    engine::TemplateAsset::Register("VisualsOwnerTestJoker", BuildRecordingVisual);
    content.settings->runePrefab = engine::TemplateReference<RuneVisuals>("VisualsOwnerTestRune");
    jokerAsset.jokerVisuals = engine::TemplateReference<JokerVisuals>("VisualsOwnerTestJoker");
  }
  ~VisualsOwnerTest() override {
    // The null pointer only names the service's type. This body runs before the members are
    // destroyed, so the level is unregistered while the harness still exists, and the next test
    // does not find it.
    Brackenkit::ServiceLocator::RemoveService(static_cast<LevelController*>(nullptr));
  }

  // Opens a level whose controller has a pool, as the level scene does.
  void RegisterLevel() {
    auto* object = engine::GameObject::Create("Level");
    auto* pool = object->AddComponent<Brackenkit::PoolManager>();
    auto* level = object->AddComponent<LevelController>();
    // Set before the controller is registered, because TakeFromLevelPool reaches the pool through
    // this field.
    level->poolManager = pool;
    Brackenkit::ServiceLocator::RegisterService(level);
  }

  // Declared first, so it is built before the content and the asset and destroyed after them.
  engine::testing::Harness harness;
  RulesTestContent content;
  JokerAsset jokerAsset;
};

TEST_F(VisualsOwnerTest, WithoutALevelNoVisualIsMade) {
  auto rune = std::make_shared<Rune>(content.fire, content.Rank("king"));
  EXPECT_EQ(rune->GetVisuals(), nullptr);
  EXPECT_EQ(rune->Visuals(), nullptr);
  auto joker = std::make_shared<Joker>(&jokerAsset);
  EXPECT_EQ(joker->GetVisuals(), nullptr);
  // With no visual held, both calls must return early and change nothing.
  rune->ClearVisuals();
  rune->DetachVisuals();
  EXPECT_EQ(rune->Visuals(), nullptr);
}

TEST_F(VisualsOwnerTest, EachCallTakesANewVisualAndTheFormerStaysBound) {
  RegisterLevel();
  auto rune = std::make_shared<Rune>(content.fire, content.Rank("king"));
  IVisuals* first = rune->GetVisuals();
  ASSERT_NE(first, nullptr);
  IVisuals* second = rune->GetVisuals();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(rune->Visuals(), second);
  // The former visual has its own shared pointer to the rune, though the rune no longer refers to
  // it.
  EXPECT_EQ(first->Owner(), rune.get());
  EXPECT_EQ(second->Owner(), rune.get());
  EXPECT_TRUE(first->GameObject().ActiveInHierarchy());
  EXPECT_TRUE(second->GameObject().ActiveInHierarchy());
  // Bound once by the rune itself and once by taking it as its current visual.
  EXPECT_EQ(dynamic_cast<RecordingVisuals*>(second)->setOwnerCalls, 2);

  rune->ClearVisuals();
  EXPECT_EQ(rune->Visuals(), nullptr);
  EXPECT_EQ(dynamic_cast<RecordingVisuals*>(second)->clearCalls, 1);
  EXPECT_FALSE(second->GameObject().ActiveSelf());
  // The first visual left the rune's reach when the second was taken, so clearing does not touch
  // it.
  EXPECT_EQ(dynamic_cast<RecordingVisuals*>(first)->clearCalls, 0);
}

TEST_F(VisualsOwnerTest, DetachLetsTheVisualGoWhereItIs) {
  RegisterLevel();
  auto joker = std::make_shared<Joker>(&jokerAsset);
  IVisuals* visuals = joker->GetVisuals();
  ASSERT_NE(visuals, nullptr);
  EXPECT_EQ(visuals->Owner(), joker.get());
  joker->DetachVisuals();
  EXPECT_EQ(joker->Visuals(), nullptr);
  // The visual can still be asked here, because detaching does not destroy its object.
  EXPECT_EQ(dynamic_cast<RecordingVisuals*>(visuals)->detachCalls, 1);
  EXPECT_TRUE(visuals->GameObject().ActiveSelf());
}

TEST_F(VisualsOwnerTest, AnUnregisteredTemplateMakesNoVisual) {
  RegisterLevel();
  // Replaces the name set by the fixture, so that level and pool exist and only the template is
  // lacking.
  content.settings->runePrefab =
      engine::TemplateReference<RuneVisuals>("VisualsOwnerTestNobodyRegisteredThis");
  auto rune = std::make_shared<Rune>(content.fire, content.Rank("king"));
  EXPECT_EQ(rune->GetVisuals(), nullptr);
}

TEST_F(VisualsOwnerTest, AVisualWhoseObjectIsDestroyedIsNoLongerCurrent) {
  RegisterLevel();
  auto rune = std::make_shared<Rune>(content.fire, content.Rank("king"));
  IVisuals* visuals = rune->GetVisuals();
  ASSERT_NE(visuals, nullptr);
  // The rune is not told of this; its reference must notice by itself that the object is gone.
  engine::DestroyImmediate(&visuals->GameObject());
  EXPECT_EQ(rune->Visuals(), nullptr);
  // Finds no current visual and returns before it could touch the destroyed object.
  rune->ClearVisuals();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
