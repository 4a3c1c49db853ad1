/*
 * Checks when an action's end callback runs and which one it is, with a harness that advances
 * time. The routines wait 0.1 s and each RunFor lasts 0.15 s, so one call is enough to carry a
 * routine past its end.
 */
#include <memory>
#include <string>
#include <vector>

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
  // Skip before Start is ignored, because the action is not active yet.
  action.Skip();
  EXPECT_FALSE(action.Skipped());
  action.Start();
  EXPECT_TRUE(action.Active());
  action.Skip();
  EXPECT_TRUE(action.Skipped());
  EXPECT_EQ(ends, 0);
  harness.RunFor(0.15);
  EXPECT_EQ(ends, 1);
  // Starting the same action again clears the skip flag and runs both callbacks a second time.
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
  // No RunFor is needed: without a routine Run has nothing to wait for, so the callback has run by
  // the time Start returns.
  EXPECT_EQ(ends, 1);
}

TEST(SkippableAction, TheEndCallbackIsTheOneSetWhenTheActionEnds) {
  engine::testing::Harness harness;
  std::vector<std::string> ends;
  auto action = std::make_unique<SkippableAction>();
  action->WithEnd([&] { ends.push_back("first"); }).WithAction([] { return Wait(0.1); });
  action->Start();
  action->WithEnd([&] { ends.push_back("second"); });
  harness.RunFor(0.15);
  EXPECT_EQ(ends, std::vector<std::string>{"second"});

  // An action dropped while its routine runs still ends with the callback it had last.
  action->Start();
  // Set after Start, so "third" replaces "second" as the current callback. The reset then destroys
  // the action, whose destructor hands "third" to the waiting routine.
  action->WithEnd([&] { ends.push_back("third"); });
  action.reset();
  harness.RunFor(0.15);
  EXPECT_EQ(ends, (std::vector<std::string>{"second", "third"}));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
