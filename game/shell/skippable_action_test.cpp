#include <gtest/gtest.h>

#include "engine/tasks/awaitables.h"
#include "engine/testing/harness.h"
#include "game/shell/skippable_action.h"

namespace Tessmor::Glimmerfold {
namespace {

engine::Task<void> Wait(double seconds) {
  co_await engine::Delay(seconds);
}

TEST(SkippableAction, SkipOnlySetsAFlagAndTheEndStillRuns) {
  engine::testing::Harness harness;
  SkippableAction action;
  int starts = 0, ends = 0;
  action.WithStart([&] { ++starts; }).WithEnd([&] { ++ends; }).WithAction([] { return Wait(0.1); });
  action.Skip();
  EXPECT_FALSE(action.Skipped());
  action.Start();
  EXPECT_TRUE(action.Active());
  action.Skip();
  EXPECT_TRUE(action.Skipped());
  EXPECT_EQ(ends, 0);
  harness.RunFor(0.15);
  EXPECT_EQ(ends, 1);
  action.Start();
  EXPECT_FALSE(action.Skipped());
  harness.RunFor(0.15);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
}

TEST(SkippableAction, WithoutARoutineTheEndRunsOnTheFirstStep) {
  engine::testing::Harness harness;
  SkippableAction action;
  int ends = 0;
  action.WithEnd([&] { ++ends; }).Start();
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
