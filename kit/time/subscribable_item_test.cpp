/*
 * Runs walks over an item frame by frame and checks the order of the subscribers' routines.
 * Listeners append tagged lines to a log owned by the fixture, so a whole run can be compared as
 * one list. The walk runs on a separate Runner object, so deactivating a listener's object leaves
 * the walk's own owner active.
 */
#include "kit/time/subscribable_item.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/routines.h"
#include "engine/testing/harness.h"

namespace Tessmor::Brackenkit {
namespace {

// Points at the current fixture's log from its constructor to its destructor; listener routines
// write through it unchecked, so they must not run outside that time.
std::vector<std::string>* g_log = nullptr;

// A subscriber whose routine logs its start, waits a number of frames and logs its end.
class Listener : public engine::Component {
 public:
  std::string tag;
  int frames = 2;
  SubscribableItem* item = nullptr;

  // With 2 frames it logs the start, waits twice and logs the end; with 0 it would log both
  // without waiting.
  engine::Task<void> Run() {
    g_log->push_back(tag + ".start");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    g_log->push_back(tag + ".end");
  }
  // Unsubscribes `other` and subscribes itself again under another callback while the walk runs.
  engine::Task<void> Meddle() {
    g_log->push_back(tag + ".meddle");
    // A newly built callback matches the stored one because equality compares target and method,
    // not the object identity of the callback.
    item->Unsubscribe(SubscribableItem::Callback(other, &Listener::Run));
    item->Subscribe(SubscribableItem::Callback(this, &Listener::Run));
    co_return;
  }
  Listener* other = nullptr;
};

class SubscribableItemTest : public ::testing::Test {
 protected:
  SubscribableItemTest() { g_log = &log; }
  ~SubscribableItemTest() override { g_log = nullptr; }

  Listener* MakeListener(const std::string& tag, int frames = 2) {
    auto* listener = engine::GameObject::Create(tag)->AddComponent<Listener>();
    listener->tag = tag;
    listener->frames = frames;
    listener->item = &item;
    return listener;
  }
  engine::Task<void> RunInvoke() {
    runner = engine::GameObject::Create("Runner");
    return engine::StartRoutine(*runner, item.Invoke());
  }

  engine::testing::Harness harness;
  std::vector<std::string> log;
  SubscribableItem item;
  engine::GameObject* runner = nullptr;
};

TEST_F(SubscribableItemTest, ADuplicateCallbackIsRefusedWithItsLogLine) {
  auto* x = MakeListener("x");
  item.Subscribe({x, &Listener::Run});
  item.Subscribe({x, &Listener::Run});
  EXPECT_EQ(item.SubscriberCount(), 1);
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Info), 1u);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Info,
                                      "Cannot subscribe more than once with same callback! ("));
  // The same method on another target is another callback.
  item.AddEvent({MakeListener("y"), &Listener::Run});
  EXPECT_EQ(item.SubscriberCount(), 2);
  item.Unsubscribe({x, &Listener::Run});
  EXPECT_EQ(item.SubscriberCount(), 1);
  // x is already gone, so this removes nothing and y keeps the count at 1.
  item.RemoveEvent({x, &Listener::Run});
  EXPECT_EQ(item.SubscriberCount(), 1);
}

TEST_F(SubscribableItemTest, RoutinesRunOneAfterAnother) {
  auto* x = MakeListener("x");
  auto* y = MakeListener("y");
  // One tied and one untied subscriber, so both ways of running a routine take part in the same
  // order.
  item.Subscribe({x, &Listener::Run}, &x->GetGameObject());
  item.Subscribe({y, &Listener::Run});
  auto walk = RunInvoke();
  EXPECT_TRUE(harness.RunUntil([&] { return walk.IsDone(); }, 20));
  EXPECT_TRUE(walk.Succeeded());
  EXPECT_EQ(log, (std::vector<std::string>{"x.start", "x.end", "y.start", "y.end"}));
}

TEST_F(SubscribableItemTest, InvokeStartsNothingUntilTheCallerRunsIt) {
  auto* x = MakeListener("x");
  item.Subscribe({x, &Listener::Run});
  // Invoke only returns a function; the walk's body does not run until something calls it.
  auto routine = item.Invoke();
  EXPECT_TRUE(log.empty());
}

TEST_F(SubscribableItemTest, DeactivatingTheSourceEndsItsRoutineEarly) {
  // 100 frames are far more than the steps taken before the walk must be done (2, then up to 10),
  // so x cannot end by itself.
  auto* x = MakeListener("x", 100);
  auto* y = MakeListener("y", 1);
  item.Subscribe({x, &Listener::Run}, &x->GetGameObject());
  item.Subscribe({y, &Listener::Run});
  auto walk = RunInvoke();
  // Brings the walk into x's wait, so that deactivation hits a routine that has started but not
  // finished.
  harness.StepFrames(2);
  x->GetGameObject().SetActive(false);
  EXPECT_TRUE(harness.RunUntil([&] { return walk.IsDone(); }, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"x.start", "y.start", "y.end"}));
  // The ended routine does not come back with its object.
  x->GetGameObject().SetActive(true);
  // 200 frames exceed x's 100, so a routine that had resumed would have logged its end by now.
  harness.StepFrames(200);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SubscribableItemTest, ChangingTheSubscribersDuringAWalkIsSafe) {
  auto* x = MakeListener("x");
  auto* y = MakeListener("y", 1);
  x->other = y;
  item.Subscribe({x, &Listener::Meddle});
  item.Subscribe({y, &Listener::Run});
  auto walk = RunInvoke();
  EXPECT_TRUE(harness.RunUntil([&] { return walk.IsDone(); }, 10));
  // y was removed before its turn; x's new subscription joins the next walk only.
  EXPECT_EQ(log, (std::vector<std::string>{"x.meddle"}));
  // Two at first, less y, plus x's second callback: 2 - 1 + 1 = 2.
  EXPECT_EQ(item.SubscriberCount(), 2);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
