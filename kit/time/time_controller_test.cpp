/*
 * Checks the controllers and their manager through the engine harness: registration and slot
 * reuse, scaled time per frame, notification order, and the cases with no manager, two managers or
 * a full one. Tests that want a controller registered create the manager first or in the same
 * build, since a controller tries to register only on activation. Steps of 0.02 drive the frames.
 */
#include "kit/time/time_controller.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "kit/time/time_controller_manager.h"

namespace Tessmor::Brackenkit {
namespace {

class TimeControllerTest : public ::testing::Test {
 protected:
  TimeControllerManager* MakeManager() {
    return engine::GameObject::Create("Manager")->AddComponent<TimeControllerManager>();
  }
  TimeController* MakeController(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<TimeController>();
  }

  // The test framework builds a new fixture for each test, so each one starts with its own
  // harness.
  engine::testing::Harness harness;
};

TEST_F(TimeControllerTest, RemovalMovesTheLastControllerIntoTheHole) {
  auto* manager = MakeManager();
  auto* a = MakeController("A");
  auto* b = MakeController("B");
  auto* c = MakeController("C");
  // The slots hold A, B, C. Removing A moves C from slot 2 to slot 0, and B stays in slot 1.
  a->GetGameObject().SetActive(false);
  EXPECT_EQ(manager->NumTimeControllers(), 2);
  EXPECT_EQ(manager->ControllerAt(0), c);
  EXPECT_EQ(c->TimeControllerIndex(), 0);
  EXPECT_EQ(manager->ControllerAt(1), b);
  EXPECT_EQ(b->TimeControllerIndex(), 1);
  // This works only if the move rewrote C's stored index to 0; the old index 2 would lie past the
  // count and log an error, which the last check rules out.
  c->GetGameObject().SetActive(false);
  EXPECT_EQ(manager->NumTimeControllers(), 1);
  EXPECT_EQ(manager->ControllerAt(0), b);
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(TimeControllerTest, ScaledTimeAdvancesOncePerFrame) {
  MakeManager();
  auto* controller = MakeController("A");
  controller->SetTimeScale(0.5f);
  harness.Step(0.02);
  // One step adds 0.02 * 0.5 = 0.01. The second step brings the sum to 0.02, while the delta
  // covers a single frame.
  EXPECT_FLOAT_EQ(controller->Time(), 0.01f);
  EXPECT_FLOAT_EQ(controller->deltaTime(), 0.01f);
  harness.Step(0.02);
  EXPECT_FLOAT_EQ(controller->Time(), 0.02f);
  EXPECT_EQ(controller->LastUpdatedFrame, 2);
}

TEST_F(TimeControllerTest, AControllerAlreadyAdvancedThisFrameIsSkipped) {
  MakeManager();
  auto* controller = MakeController("A");
  // Registered twice (as after a lost unregistration), it still advances once per frame.
  TimeControllerManager::Register(controller);
  harness.Step(0.02);
  // Without the frame check the two slots would add up to 0.04.
  EXPECT_FLOAT_EQ(controller->Time(), 0.02f);
}

TEST_F(TimeControllerTest, EveryAssignmentNotifiesOwnListThenClassWideList) {
  auto* controller = MakeController("A");
  std::vector<std::pair<const char*, float>> calls;
  controller->onTimeScaleChanged.Add([&](TimeController* c, float v) {
    EXPECT_EQ(c, controller);
    calls.emplace_back("own", v);
  });
  int id =
      TimeController::OnTimeScaleChanged.Add([&](TimeController*, float v) { calls.emplace_back("all", v); });
  // The scale starts at 1.0, so both calls assign an unchanged value and must still notify.
  controller->SetTimeScale(1.0f);
  controller->SetTimeScale(1.0f);
  // The class-wide list is static and outlives the test, while its callback refers to the local
  // vector, so it has to be removed here.
  TimeController::OnTimeScaleChanged.Remove(id);
  EXPECT_EQ(calls, (std::vector<std::pair<const char*, float>>{
                       {"own", 1.0f}, {"all", 1.0f}, {"own", 1.0f}, {"all", 1.0f}}));
}

TEST_F(TimeControllerTest, WithoutAManagerNothingRegistersAndNoneIsMade) {
  auto* early = MakeController("Early");
  auto* manager = MakeManager();
  // The controller was activated while there was no manager and is not picked up when one appears,
  // so this step leaves its time at 0.
  harness.Step(0.02);
  EXPECT_EQ(manager->NumTimeControllers(), 0);
  EXPECT_FLOAT_EQ(early->Time(), 0.0f);
  // Activated again, it registers with the manager that now exists.
  early->GetGameObject().SetActive(false);
  early->GetGameObject().SetActive(true);
  EXPECT_EQ(manager->NumTimeControllers(), 1);
}

TEST_F(TimeControllerTest, UnregisteringAControllerNotInItsSlotLogsAndChangesNothing) {
  auto* manager = MakeManager();
  auto* a = MakeController("A");
  auto* stray = engine::GameObject::Create("Stray");
  stray->SetActive(false);
  // The object is inactive, so the new component does not register. Its index is the default 0,
  // the slot that the first controller occupies.
  auto* b = stray->AddComponent<TimeController>();
  TimeControllerManager::Unregister(b);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error,
                                      "Cannot unregister time controller, not at expected index!"));
  EXPECT_EQ(manager->NumTimeControllers(), 1);
  EXPECT_EQ(manager->ControllerAt(0), a);
}

TEST_F(TimeControllerTest, ASecondManagerAnnouncesItselfAndLeaves) {
  // The second manager's object is destroyed as a result of its own creation, which a Ref can show
  // by testing false.
  engine::Ref<TimeControllerManager> first = MakeManager();
  engine::Ref<TimeControllerManager> second = MakeManager();
  EXPECT_EQ(harness.Logs().Messages(engine::LogLevel::Info),
            (std::vector<std::string>{"TimeControllerManager active!", "TimeControllerManager active!"}));
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

TEST_F(TimeControllerTest, AFullManagerRefusesWithAnError) {
  auto* manager = MakeManager();
  std::vector<TimeController*> controllers;
  {
    engine::BuildScope build;
    auto* holder = engine::GameObject::Create("Many");
    // This makes one more than the table holds, so the last is refused and, being in no slot, gets
    // no time from the step.
    for (int i = 0; i < TimeControllerManager::MAX_TIME_CONTROLLERS + 1; ++i)
      controllers.push_back(holder->AddComponent<TimeController>());
  }
  EXPECT_EQ(manager->NumTimeControllers(), TimeControllerManager::MAX_TIME_CONTROLLERS);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error,
                                      "Can not register time controller, max limit of 10000 reached!"));
  harness.Step(0.02);
  EXPECT_FLOAT_EQ(controllers.back()->Time(), 0.0f);
  EXPECT_FLOAT_EQ(controllers.front()->Time(), 0.02f);
}

TEST_F(TimeControllerTest, TheManagerRunsFirstInAFrameAndFirstInABuild) {
  // A component of the default order built before the manager still finds its clock advanced.
  struct Reader : engine::Component {
    engine::Ref<TimeController> clock;
    float seen = -1.0f;
    void OnUpdate() override { seen = clock->Time(); }
  };
  Reader* reader = nullptr;
  TimeController* controller = nullptr;
  {
    engine::BuildScope build;
    auto* object = engine::GameObject::Create("Scene");
    reader = object->AddComponent<Reader>();
    controller = object->AddComponent<TimeController>();
    // The manager is added after the controller, yet it must be created before the controller is
    // activated; otherwise the registration would find no manager and the reader would see 0.
    object->AddComponent<TimeControllerManager>();
  }
  reader->clock = controller;
  harness.Step(0.02);
  EXPECT_FLOAT_EQ(reader->seen, 0.02f);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
