/*
 * Checks when the publisher SDK reports its initialisation and what it records. Each test runs in
 * its own Harness and uses Step() to run frames, since initialisation happens inside a frame and
 * not when subscribing.
 */
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/device/publisher.h"
#include "engine/testing/harness.h"

namespace {

using engine::ProgressionEvent;
using engine::Publisher;

TEST(Publisher, ReportsInitFinishedWithTheConsentFlagsOnTheFirstFrame) {
  engine::testing::Harness h;
  // Has to precede the first step, because the flags are read when initialisation finishes.
  Publisher::SetConsent(true, false);
  std::optional<std::pair<bool, bool>> flags;
  int64_t frame = 0;
  auto subscription = Publisher::OnInitFinished([&](bool ad, bool analytics) {
    flags = {ad, analytics};
    frame = engine::Time::FrameCount();
  });
  EXPECT_FALSE(Publisher::IsInitialized());
  EXPECT_FALSE(flags);
  h.Step();
  ASSERT_TRUE(flags);
  EXPECT_EQ(*flags, std::make_pair(true, false));
  // The frame counter already reads 1 when the handler runs, so it is raised before the SDK's
  // update.
  EXPECT_EQ(frame, 1);
  EXPECT_TRUE(Publisher::IsInitialized());
  EXPECT_TRUE(h.Logs().Contains(engine::LogLevel::Info, "Publisher SDK initialised"));
  // A repeated notification would overwrite `frame` with 2.
  h.Step();
  EXPECT_EQ(frame, 1);  // once only
}

TEST(Publisher, LateSubscriberIsToldAtOnceAndADisposedOneNever) {
  engine::testing::Harness h;
  bool disposedCalled = false;
  auto disposed = Publisher::OnInitFinished([&](bool, bool) { disposedCalled = true; });
  disposed.Dispose();
  h.Step();
  EXPECT_FALSE(disposedCalled);
  bool late = false;
  // Consent was never set, so both flags arrive as false. No step follows, so `late` can become
  // true only inside this very call.
  Publisher::OnInitFinished([&](bool ad, bool analytics) { late = !ad && !analytics; });
  EXPECT_TRUE(late);
}

// Subscribes when first started, as a game manager does in the first frame.
class WaitsForConsent : public engine::Component {
 public:
  bool told = false;

 protected:
  // The handler writes through `this`, so the component must still exist when it is called.
  void OnStarted() override {
    Publisher::OnInitFinished([this](bool, bool) { told = true; });
  }
};

// The subscription is made during the frame that also initialises the SDK. Whichever comes first,
// the handler is due in that frame: by the notification, or at once if it subscribes afterwards.
TEST(Publisher, SubscriberFromTheFirstFrameIsToldInThatFrame) {
  engine::testing::Harness h;
  auto* waiter = engine::GameObject::Create("manager")->AddComponent<WaitsForConsent>();
  h.Step();
  EXPECT_TRUE(waiter->told);
}

TEST(Publisher, RecordsAndLogsProgressionEvents) {
  engine::testing::Harness h;
  Publisher::GameStarted("Level 1");
  Publisher::GameStarted("Level 1", "Stage 0", "Fight");
  Publisher::GameFinished(true, 0, "Level 1");
  const std::vector<ProgressionEvent> expected = {
      {ProgressionEvent::Kind::Started, {"Level 1"}, false, 0},
      {ProgressionEvent::Kind::Started, {"Level 1", "Stage 0", "Fight"}, false, 0},
      {ProgressionEvent::Kind::Finished, {"Level 1"}, true, 0},
  };
  // Uses the defaulted operator==, so kind, texts, completed and score must all match, and in
  // order.
  EXPECT_EQ(Publisher::Events(), expected);
  EXPECT_TRUE(h.Logs().Contains(engine::LogLevel::Info, "\"Level 1\", \"Stage 0\", \"Fight\""));
  EXPECT_TRUE(h.Logs().Contains(engine::LogLevel::Info, "completed true, score 0, level \"Level 1\""));
  Publisher::ClearEvents();
  EXPECT_TRUE(Publisher::Events().empty());
}

}  // namespace
