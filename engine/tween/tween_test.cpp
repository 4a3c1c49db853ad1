/*
 * Checks the life of a tween by stepping a harness a known number of frames and reading a plain
 * float that the tween drives. The fixture's helper makes linear tweens and counts setter calls,
 * which shows whether a waiting or stopped tween still writes. The cases go from timing, delay and
 * loops through kills, destroyed targets and awaiting to how the manager treats new, failing and
 * finished tweens. The last test builds its own harness in an inner scope, so that shutdown has
 * happened before its check.
 */
#include <ostream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tasks/task.h"
#include "engine/testing/harness.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

// Frames of 1/16 s, a step that floats represent exactly.
constexpr double kStep = 1.0 / 16.0;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : h_({.delta = kStep}) {}
  // A linear tween of `value_` to `end` over `duration`, counting setter calls.
  Tween Linear(float end, float duration, const engine::Object* target = nullptr) {
    // SetEase returns a reference to the temporary handle; returning by value copies it in time,
    // and the copy shares the same tween.
    return Tweens::To([this] { return value_; },
                      [this](float v) {
                        value_ = v;
                        ++sets_;
                      },
                      end, duration, target)
        .SetEase(Ease::Linear);
  }

  engine::testing::Harness h_;
  float value_ = 0.0f;
  int sets_ = 0;
};

TEST_F(TweenTest, ReachesItsEndValueAfterItsDurationAndCompletesOnce) {
  int completed = 0;
  Tween tween = Linear(8.0f, 0.5f).OnComplete([&] { ++completed; });
  EXPECT_FLOAT_EQ(tween.Duration(), 0.5f);
  // Each frame covers 0.0625 / 0.5 = 1/8 of the way, so the value grows by 1 per frame.
  h_.Step();
  EXPECT_FLOAT_EQ(value_, 1.0f);  // a tween made before a frame moves in that frame
  h_.StepFrames(6);
  EXPECT_FLOAT_EQ(value_, 7.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completed, 0);
  h_.Step();
  EXPECT_FLOAT_EQ(value_, 8.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completed, 1);
  // The value alone would not show a repeated write of 8, so the setter calls are compared as
  // well.
  int setsAtEnd = sets_;
  h_.StepFrames(3);
  EXPECT_EQ(sets_, setsAtEnd);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndsInTheFrameItsTimeIsUpDespiteFloatRounding) {
  // Thirty steps of 1/60 s need not add up to exactly 0.5. The core's end tolerance of 1e-6
  // absorbs the difference, so frame 30 still ends the tween.
  h_.SetDelta(1.0 / 60.0);
  Tween tween = Linear(1.0f, 0.5f);
  h_.StepFrames(29);
  EXPECT_TRUE(tween.IsActive());
  h_.Step();
  EXPECT_FALSE(tween.IsActive());
  // Exact equality holds because Advance sets the elapsed time to the full span before the last
  // render.
  EXPECT_EQ(value_, 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::To([this] { return value_; }, [this](float v) { value_ = v; }, 1.0f, 1.0f);
  h_.StepFrames(8);  // half way
  // Out-quad at 0.5 is 1 - 0.5² = 0.75.
  EXPECT_FLOAT_EQ(value_, 0.75f);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
  Tween tween = Linear(10.0f, 0.5f).SetDelay(0.25f);
  h_.StepFrames(3);
  // While the time is below the delay, Goto returns before Begin and Render, so the setter has not
  // run.
  EXPECT_EQ(sets_, 0);
  value_ = 2.0f;  // changed during the delay: the tween starts from here
  h_.Step();      // 0.25 s: the delay is over, progress 0
  EXPECT_FLOAT_EQ(value_, 2.0f);
  h_.StepFrames(4);  // 0.5 s: half way
  // The tween runs from 2, not 0: 2 + 0.5 × (10 - 2) = 6.
  EXPECT_FLOAT_EQ(value_, 6.0f);
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(value_, 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  int frames;  // of 1/16 s; the tween runs 0 → 8 over 0.5 s
  float expected;
  bool active;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlaceTheValueOnTheLoopTimeline) {
  const LoopCase& c = GetParam();
  Tween tween = Linear(8.0f, 0.5f).SetLoops(c.loops, c.type);
  h_.StepFrames(c.frames);
  EXPECT_FLOAT_EQ(value_, c.expected);
  EXPECT_EQ(tween.IsActive(), c.active);
}

// One loop is 8 frames. Frame 10 is a quarter into the second loop: restart gives 0.25 × 8 = 2,
// yo-yo 0.75 × 8 = 6. The endless yo-yo runs 324 frames, which is 40 whole loops and half of a
// forward one, so 4. The endless restart runs 58 frames, seven loops and a quarter, so 2.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 10, 2.0f, true},
                      LoopCase{"RestartEndsOnEnd", 2, LoopType::Restart, 16, 8.0f, false},
                      LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 10, 6.0f, true},
                      LoopCase{"YoyoEvenEndsOnStart", 2, LoopType::Yoyo, 16, 0.0f, false},
                      LoopCase{"YoyoOddEndsOnEnd", 3, LoopType::Yoyo, 24, 8.0f, false},
                      LoopCase{"EndlessYoyoKeepsGoing", -1, LoopType::Yoyo, 16 * 20 + 4, 4.0f, true},
                      LoopCase{"EndlessRestartKeepsGoing", -1, LoopType::Restart, 8 * 7 + 2, 2.0f, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, KillLeavesTheValueAndRunsNoCallback) {
  bool completed = false;
  Tween tween = Linear(8.0f, 0.5f).OnComplete([&] { completed = true; });
  h_.StepFrames(2);
  // Two frames have brought the value to 2, which must survive the kill.
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  h_.StepFrames(10);
  EXPECT_FLOAT_EQ(value_, 2.0f);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsTheCallback) {
  int completed = 0;
  Tween tween = Linear(8.0f, 0.5f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completed; });
  h_.StepFrames(2);
  tween.Kill(true);
  EXPECT_FLOAT_EQ(value_, 8.0f);  // three yo-yo loops end on the end value
  EXPECT_EQ(completed, 1);
  tween.Kill(true);  // a second kill does nothing
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillCompletingBeforeTheStartTakesTheStartFirst) {
  value_ = 3.0f;
  Tween tween = Linear(8.0f, 0.5f).SetDelay(1.0f);
  // No frame has run, so GotoEnd has to jump past the delay, and Begin reads the start value 3
  // before the end is rendered.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(value_, 8.0f);
}

TEST_F(TweenTest, KillCompletingAnEndlessTweenEndsOnTheEndOfALoop) {
  Tween tween = Linear(8.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  h_.StepFrames(3);
  // An endless tween has no last loop, so GotoEnd renders loop 0 at full progress. That loop runs
  // forwards even with yo-yo, hence 8.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(value_, 8.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenUntouched) {
  auto* target = engine::GameObject::Create("target");
  bool completed = false;
  Tween tween = Linear(8.0f, 0.5f, target).OnComplete([&] { completed = true; });
  // Taken while the tween is active, so the task is really pending until the stop finishes it.
  auto task = tween.AsTask();
  h_.StepFrames(2);
  int setsBefore = sets_;
  engine::Destroy(target);
  h_.StepFrames(10);
  EXPECT_EQ(sets_, setsBefore);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(task.Succeeded());  // an awaiter is not left hanging
}

TEST_F(TweenTest, SetTargetTiesAnExistingTween) {
  auto* target = engine::GameObject::Create("target");
  Tween tween = Linear(8.0f, 0.5f).SetTarget(target);
  engine::Destroy(target);
  // The target is already gone at the first update, and Advance checks for that before it moves
  // anything, so no start value is taken either.
  h_.Step();
  EXPECT_EQ(sets_, 0);
  EXPECT_FALSE(tween.IsActive());
}

// The handle is taken by value, so the coroutine keeps the tween alive while it waits. The other
// parameters are references, so the caller's variables must outlive the coroutine.
engine::Task<void> AwaitTween(Tween tween, float& seenValue, const float& value, int64_t& frame) {
  co_await tween;
  seenValue = value;
  frame = engine::Time::FrameCount();
}

TEST_F(TweenTest, AwaitingResumesInTheFrameTheTweenCompletes) {
  Tween tween = Linear(8.0f, 0.5f);
  float seen = -1.0f;
  int64_t frame = 0;
  auto task = AwaitTween(tween, seen, value_, frame);
  h_.StepFrames(7);
  EXPECT_FALSE(task.IsDone());
  h_.Step();
  ASSERT_TRUE(task.Succeeded());
  EXPECT_FLOAT_EQ(seen, 8.0f);
  // 0.5 s is 8 frames, and the coroutine resumes inside the step that completes the tween, not one
  // frame later.
  EXPECT_EQ(frame, 8);
}

TEST_F(TweenTest, AwaitingAKilledTweenGoesOn) {
  Tween tween = Linear(8.0f, 0.5f);
  float seen = -1.0f;
  int64_t frame = 0;
  auto task = AwaitTween(tween, seen, value_, frame);
  h_.StepFrames(2);
  tween.Kill();
  // No step follows the kill: the awaiter is resumed within Kill itself.
  EXPECT_TRUE(task.Succeeded());
  EXPECT_FLOAT_EQ(seen, 2.0f);
}

TEST_F(TweenTest, AwaitingAnEmptyOrEndedTweenGoesOnAtOnce) {
  float seen = -1.0f;
  int64_t frame = 0;
  // Nothing is stepped after the call, so the coroutine must run to its end inside it.
  EXPECT_TRUE(AwaitTween(Tween(), seen, value_, frame).Succeeded());
  Tween tween = Linear(1.0f, 0.0f);
  h_.Step();
  EXPECT_TRUE(AwaitTween(tween, seen, value_, frame).Succeeded());
}

TEST_F(TweenTest, ZeroDurationSetsTheEndValueInTheFirstFrame) {
  Tween tween = Linear(5.0f, 0.0f);
  // The span is 0, so the first update already reaches the end. Goto takes a zero duration as
  // fraction 1, which avoids dividing by zero.
  h_.Step();
  EXPECT_FLOAT_EQ(value_, 5.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweenMadeDuringTheUpdateStartsInTheNextFrame) {
  float second = 0.0f;
  // The callback runs inside the manager's update, so the tween it makes goes to the waiting list
  // and does not move in that frame.
  Tween first = Linear(1.0f, 0.125f).OnComplete([&] {
    Tweens::To([&] { return second; }, [&](float v) { second = v; }, 4.0f, 0.25f).SetEase(Ease::Linear);
  });
  h_.StepFrames(2);  // the first ends, and makes the second
  EXPECT_FALSE(first.IsActive());
  EXPECT_FLOAT_EQ(second, 0.0f);
  h_.Step();
  // One frame of 1/16 s is a quarter of 0.25 s, and a quarter of 4 is 1.
  EXPECT_FLOAT_EQ(second, 1.0f);
}

TEST_F(TweenTest, FailingSetterIsLoggedAndOnlyThatTweenStops) {
  Tween bad =
      Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 0.5f);
  // Made after the failing tween, so it comes later in the update and moves only if the loop goes
  // on past the exception.
  Tween good = Linear(8.0f, 0.5f);
  h_.Step();
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(h_.Logs().Contains(engine::LogLevel::Error, "setter broke"));
  h_.StepFrames(7);
  EXPECT_FLOAT_EQ(value_, 8.0f);
  EXPECT_FALSE(good.IsActive());
}

TEST_F(TweenTest, EmptyHandleIgnoresEveryCall) {
  Tween empty;
  EXPECT_FALSE(empty.IsActive());
  // Each setter returns the handle even when it is empty, so a chain can run through.
  empty.SetEase(Ease::OutBounce).SetDelay(1.0f).SetLoops(2).OnComplete([] {});
  empty.Kill(true);
  EXPECT_FLOAT_EQ(empty.Duration(), 0.0f);
  EXPECT_FALSE(static_cast<bool>(empty));
}

TEST_F(TweenTest, FinishedTweensLeaveTheManager) {
  auto& manager = engine::TweenManager::Current();
  // The handles are dropped at once; the manager's shared pointers keep both tweens running. They
  // last 2 and 4 frames.
  Linear(1.0f, 0.125f);
  Linear(1.0f, 0.25f);
  EXPECT_EQ(manager.ActiveCount(), 2u);
  h_.StepFrames(2);
  EXPECT_EQ(manager.ActiveCount(), 1u);
  h_.StepFrames(2);
  EXPECT_EQ(manager.ActiveCount(), 0u);
}

}  // namespace

namespace {

// Kills its tween when deactivated, as UI elements do.
class KillsOnDeactivate : public engine::Component {
 public:
  engine::Tween tween;

 protected:
  void OnDeactivated() override { tween.Kill(); }
};

engine::Task<void> MarkWhenDone(engine::Tween tween, bool& resumed) {
  co_await tween;
  resumed = true;
}

TEST(TweenShutdown, KillDuringShutdownWakesNoAwaiter) {
  bool resumed = false;
  // This and `resumed` live outside the harness scope, because the coroutine would write to
  // `resumed` if shutdown woke it.
  engine::Task<void> waiting;
  {
    engine::testing::Harness h;
    float value = 0.0f;
    auto* killer = engine::GameObject::Create("element")->AddComponent<KillsOnDeactivate>();
    // Ten seconds against a single step, so the tween is still running when the harness is torn
    // down.
    killer->tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
    waiting = MarkWhenDone(killer->tween, resumed);
    h.Step();
  }
  // Abandon has marked the tween finished, so the kill from OnDeactivated returns at once and
  // leaves the awaiter suspended.
  EXPECT_FALSE(resumed);
}

}  // namespace
