/*
 * Plays sequences through a real application and reads the driven values between frames. A test
 * fills its sequence, steps a counted number of frames and compares the floats its tweens write.
 * Those floats are locals captured by reference, so frames may run only while they are in scope.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

// A sixteenth is exact in binary, so summed frame times carry no rounding and a boundary such as
// 0.25 s falls exactly on the fourth frame.
constexpr double kStep = 1.0 / 16.0;

// GoogleTest constructs a new fixture for each test, so every test starts with its own harness and
// application.
class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() : h_({.delta = kStep}) {}
  // Linear easing keeps the expected values simple: the share of the duration played is the share
  // of the distance covered.
  Tween Linear(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  engine::testing::Harness h_;
};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherFromWhereTheLastEnded) {
  float x = 0.0f;
  Sequence seq;
  // Both tweens drive x. The second reads its start value only when the playhead reaches 0.5 s,
  // after the first has been put at its end.
  seq.Append(Linear(x, 4.0f, 0.5f)).Append(Linear(x, 8.0f, 0.5f));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(x, 2.0f);
  h_.StepFrames(8);  // 0.75 s: half way through the second, which started from 4
  EXPECT_FLOAT_EQ(x, 6.0f);
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(x, 8.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksLandOnTheirTimes) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  std::vector<std::string> calls;
  auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  Sequence seq;
  // Entries are kept by start time, not by the order of these calls, so "middle" runs before
  // "after gap" although it is added last.
  seq.Append(Linear(a, 1.0f, 0.5f))
      .Join(Linear(b, 1.0f, 0.25f))           // starts with a, at 0
      .AppendInterval(0.25f)                  // 0.5 … 0.75
      .AppendCallback(note("after gap"))      // at 0.75
      .Insert(0.25f, Linear(c, 1.0f, 0.25f))  // 0.25 … 0.5
      .InsertCallback(0.5f, note("middle"));
  // Both inserted entries end by 0.5, inside the 0.75 already there, so they add no length.
  EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
  h_.StepFrames(2);  // 0.125
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(c, 0.0f);
  h_.StepFrames(4);  // 0.375
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_TRUE(calls.empty());
  h_.StepFrames(2);  // 0.5
  EXPECT_EQ(calls, (std::vector<std::string>{"middle"}));
  h_.StepFrames(3);  // 0.6875
  // A callback is marked as fired once passed, so moving further forward doesn't run it again.
  EXPECT_EQ(calls.size(), 1u);
  h_.Step();  // 0.75
  EXPECT_EQ(calls, (std::vector<std::string>{"middle", "after gap"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedDelayShiftsTheTweenAndCountsInTheLength) {
  float x = 0.0f, y = 0.0f;
  Sequence seq;
  seq.Append(Linear(x, 1.0f, 0.25f)).Append(Linear(y, 1.0f, 0.25f).SetDelay(0.25f));
  // A nested tween's span includes its delay: 0.25 + (0.25 + 0.25) = 0.75.
  EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
  h_.StepFrames(6);  // 0.375: the second is still in its delay
  EXPECT_FLOAT_EQ(y, 0.0f);
  h_.StepFrames(4);  // 0.625: half way
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, NestedTweensNoLongerPlayOnTheirOwnAndRunTheirCallbacks) {
  float x = 0.0f;
  int nestedDone = 0;
  Tween inner = Linear(x, 1.0f, 0.25f).OnComplete([&] { ++nestedDone; });
  Sequence seq;
  // The handle still refers to the tween now driven by the sequence, so its state can be checked
  // from outside.
  seq.AppendInterval(0.5f).Append(inner);
  h_.StepFrames(6);
  EXPECT_FLOAT_EQ(x, 0.0f);  // would have finished by now on its own
  EXPECT_TRUE(inner.IsActive());
  // Twelve frames make 0.75 s, the interval plus the whole tween, so it completes on the last of
  // them.
  h_.StepFrames(6);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(nestedDone, 1);
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, DelayAndCompletionOfTheWhole) {
  float x = 0.0f;
  bool done = false;
  Sequence seq;
  seq.Append(Linear(x, 1.0f, 0.25f));
  seq.SetDelay(0.25f).OnComplete([&] { done = true; });
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(x, 0.0f);
  // 0.375 s less the 0.25 s delay leaves 0.125 s, half of the tween.
  h_.StepFrames(2);
  EXPECT_FLOAT_EQ(x, 0.5f);
  h_.StepFrames(2);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, RestartLoopsRewindAndFireCallbacksEachLoop) {
  float x = 0.0f, y = 0.0f;
  int calls = 0;
  Sequence seq;
  seq.Append(Linear(x, 1.0f, 0.25f)).Append(Linear(y, 1.0f, 0.25f)).AppendCallback([&] { ++calls; });
  seq.SetLoops(3, LoopType::Restart);
  h_.StepFrames(7);
  EXPECT_FLOAT_EQ(y, 0.75f);
  EXPECT_EQ(calls, 0);
  h_.Step();  // the end of the first loop is the start of the second
  // When a new loop begins, the sequence first plays the old one to its full length, which fires
  // the callback, and then rewinds and re-arms it.
  EXPECT_EQ(calls, 1);
  h_.StepFrames(2);  // 0.125 into the second loop: everything back to the start and moving again
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  // This makes 24 frames, or 1.5 s: three loops of 0.5 s. Rewinding happens only on entering
  // another loop, so both values stay at 1.
  h_.StepFrames(14);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayBackToTheStart) {
  float x = 0.0f, y = 0.0f;
  Sequence seq;
  seq.Append(Linear(x, 1.0f, 0.25f)).Append(Linear(y, 1.0f, 0.25f));
  // Two yoyo loops are one pass out and one back, 0.5 s each, so the sequence ends with both
  // values at their start.
  seq.SetLoops(2, LoopType::Yoyo);
  h_.StepFrames(10);  // 0.125 back from the end: y half way back, x still at its end
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  h_.StepFrames(4);  // 0.375 back
  EXPECT_FLOAT_EQ(y, 0.0f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  h_.StepFrames(2);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillCompletingPlaysEverythingOut) {
  float x = 0.0f, y = 0.0f;
  int calls = 0;
  bool done = false;
  Sequence seq;
  seq.Append(Linear(x, 1.0f, 0.5f)).AppendCallback([&] { ++calls; }).Append(Linear(y, 2.0f, 0.5f));
  seq.OnComplete([&] { done = true; });
  h_.Step();
  // The playhead has not reached y's tween yet, so completing must begin it and play it out within
  // this call.
  seq.Kill(true);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 2.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, KillStopsTheNestedTweensWhereTheyAre) {
  float x = 0.0f;
  Tween inner = Linear(x, 1.0f, 0.5f);
  Sequence seq;
  seq.Append(inner);
  // Taken before the kill to check that a task waiting on the nested tween finishes instead of
  // hanging when the sequence is killed.
  auto awaited = inner.AsTask();
  h_.StepFrames(2);
  seq.Kill();
  // Enough frames for the tween to have finished had it still been playing; x keeps the 0.125 /
  // 0.5 = 0.25 it had reached.
  h_.StepFrames(8);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_TRUE(awaited.IsDone());
}

TEST_F(SequenceTest, NestedTweenWithADestroyedTargetIsSkippedAndTheRestPlays) {
  float x = 0.0f, y = 0.0f;
  auto* target = engine::GameObject::Create("target");
  Sequence seq;
  // The target only ties the tween to an object's lifetime here; the setter writes x, not the
  // object.
  seq.Append(Linear(x, 1.0f, 0.5f).SetTarget(target)).Join(Linear(y, 1.0f, 0.5f));
  h_.StepFrames(2);
  engine::Destroy(target);
  h_.StepFrames(6);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, SequenceInsideASequence) {
  float x = 0.0f, y = 0.0f;
  Sequence inner;
  inner.Append(Linear(x, 1.0f, 0.25f));
  Sequence outer;
  outer.Append(inner).Append(Linear(y, 1.0f, 0.25f));
  h_.StepFrames(2);
  EXPECT_FLOAT_EQ(x, 0.5f);
  // 0.375 s in total: the inner sequence ended at 0.25, and y is 0.125 s into its own 0.25.
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnly) {
  float x = 0.0f;
  Tween tween = Linear(x, 1.0f, 0.25f);
  Sequence first;
  first.Append(tween);
  Sequence second;
  // The refused tween adds no entry, so the second sequence stays empty while the first goes on
  // driving it.
  second.Append(tween);
  EXPECT_TRUE(h_.Logs().Contains(engine::LogLevel::Error, "one sequence only"));
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, OnlyCallbacksRunInTheFirstFrame) {
  int calls = 0;
  Sequence seq;
  // Both callbacks sit at time 0 on a timeline of no length, so a single frame must run them and
  // end the sequence.
  seq.AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; });
  h_.Step();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(seq.IsActive());
}

// The sequence is taken by value so that the coroutine holds its own handle while suspended;
// `resumed` is a reference and must outlive the task.
engine::Task<void> AwaitSequence(Sequence seq, bool& resumed) {
  co_await seq;
  resumed = true;
}

TEST_F(SequenceTest, AwaitingASequenceResumesWhenItCompletes) {
  float x = 0.0f;
  Sequence seq;
  seq.Append(Linear(x, 1.0f, 0.25f)).AppendInterval(0.25f);
  bool resumed = false;
  auto task = AwaitSequence(seq, resumed);
  // At 0.4375 s the tween is done, but the trailing interval still counts, so the wait lasts until
  // 0.5 s.
  h_.StepFrames(7);
  EXPECT_FALSE(resumed);
  h_.Step();
  EXPECT_TRUE(resumed);
}

}  // namespace
