/*
 * Checks tasks and step routines from start to end: immediate completion, waits, failures,
 * cancellation, owner destruction and shutdown. Each test builds a Harness before it starts a
 * coroutine, then steps frames by hand where time must pass, so it can tell when something
 * resumes. Coroutine lambdas are held in named locals or handed to StartRoutine, because a
 * suspended one reads its captures through the lambda object. Member coroutines are bound to their
 * component, whereas lambdas and free functions are bound to nothing unless started as routines,
 * which decides what survives a destruction.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/rx/subject.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/background.h"
#include "engine/tasks/routines.h"
#include "engine/testing/harness.h"

namespace {

using engine::Task;
using engine::testing::Harness;

// Has no wait, so its task is done when the call returns and the caller's co_await does not
// suspend.
Task<int> Immediate(std::vector<std::string>& log) {
  log.push_back("body");
  co_return 3;
}

TEST(Task, StartsAtOnceAndAFinishedTaskContinuesInTheSameFrame) {
  Harness h;
  std::vector<std::string> log;
  auto outer = [&]() -> Task<int> {
    log.push_back("outer");
    int v = co_await Immediate(log);
    log.push_back("after");
    co_return v * 2;
  };
  auto task = outer();
  // Nothing stepped: the whole chain ran inside the call.
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "body", "after"}));
  ASSERT_TRUE(task.Succeeded());
  EXPECT_EQ(task.Result(), 6);
}

TEST(Task, DelayCountsGameTimeOverFrames) {
  Harness h;
  int64_t resumedFrame = -1;
  auto wait = [&]() -> Task<> {
    co_await engine::Delay(0.15);
    resumedFrame = engine::Time::FrameCount();
  };
  h.Step();  // frame 1
  auto task = wait();
  h.StepFrames(8);
  // Eight steps from frame 1 reach frame 9, still short of 0.15 s; the next one, frame 10, is the
  // first that may resume it.
  EXPECT_FALSE(task.IsDone()) << "resumed before 0.15 s had passed";
  h.Step();
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(resumedFrame, 10);
}

TEST(Task, ZeroDelayStillWaitsForTheNextFrame) {
  Harness h;
  auto wait = []() -> Task<> { co_await engine::Delay(0); };
  auto task = wait();
  EXPECT_FALSE(task.IsDone());
  h.Step();
  EXPECT_TRUE(task.IsDone());
}

TEST(Task, FailureIsRethrownToTheAwaiter) {
  Harness h;
  auto failing = []() -> Task<int> {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  };
  std::string caught;
  auto awaiter = [&]() -> Task<> {
    try {
      co_await failing();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  auto task = awaiter();
  h.Step();
  EXPECT_EQ(caught, "boom");
  EXPECT_TRUE(task.Succeeded());
}

TEST(Task, ForgetLogsFailuresAtErrorLevelButNotCancellations) {
  Harness h;
  auto failing = []() -> Task<> {
    co_await engine::NextFrame();
    throw std::runtime_error("lost");
  };
  // The temporary Task goes at the end of this statement; the coroutine itself keeps the state
  // alive, so the logging callback still finds it when the failure comes.
  failing().Forget();
  EXPECT_EQ(h.Logs().Count(engine::LogLevel::Error), 0u);
  h.Step();
  EXPECT_TRUE(h.Logs().Contains(engine::LogLevel::Error, "lost"));

  engine::TaskCompletionSource<> source;
  source.GetTask().Forget();
  source.SetCanceled();
  EXPECT_EQ(h.Logs().Count(engine::LogLevel::Error), 1u);
}

// Run loops until it is cancelled, and WaitLong waits far longer than the tests step, so both are
// still suspended when a test destroys the component.
class Waiter : public engine::Component {
 public:
  int steps = 0;
  Task<> Run() {
    while (true) {
      co_await engine::NextFrame();
      ++steps;
    }
  }
  Task<int> WaitLong() {
    co_await engine::Delay(100.0);
    co_return 1;
  }
};

TEST(Task, MemberCoroutineIsNeverResumedAfterItsComponentIsDestroyed) {
  Harness h;
  auto* waiter = engine::GameObject::Create("w")->AddComponent<Waiter>();
  auto loop = waiter->Run();
  h.StepFrames(3);
  EXPECT_EQ(waiter->steps, 3);
  bool canceledSeen = false;
  // Bound to no component, so it outlives the destruction it watches and can catch the
  // cancellation.
  auto awaiter = [&]() -> Task<> {
    try {
      co_await waiter->WaitLong();
    } catch (const engine::TaskCanceled&) {
      canceledSeen = true;
    }
  };
  auto watched = awaiter();
  engine::Destroy(&waiter->GetGameObject());
  // The awaiter hears of the cancellation at once, not when the 100 s would have passed.
  EXPECT_TRUE(canceledSeen);
  EXPECT_TRUE(loop.IsCanceled());
  h.StepFrames(3);
  EXPECT_TRUE(watched.Succeeded());
}

TEST(Task, WaitUntilAndWhileAreCheckedOncePerFrame) {
  Harness h;
  int value = 0;
  int checks = 0;
  auto until = [&]() -> Task<> {
    co_await engine::WaitUntil([&] {
      ++checks;
      return value >= 2;
    });
  };
  auto whileTask = [&]() -> Task<> { co_await engine::WaitWhile([&] { return value < 3; }); };
  auto a = until();
  auto b = whileTask();
  EXPECT_EQ(checks, 1);  // checked at once
  // 2 satisfies value >= 2 but also value < 3, so this step ends the first wait and not the
  // second.
  value = 2;
  h.Step();
  EXPECT_TRUE(a.IsDone());
  EXPECT_FALSE(b.IsDone());
  value = 3;
  h.Step();
  EXPECT_TRUE(b.IsDone());
}

TEST(Task, EndOfFrameResumesAfterTheRenderPhase) {
  Harness h;
  std::vector<engine::FramePhase> phases;
  struct Spy : engine::Component {
    std::vector<engine::FramePhase>* phases;
    Task<> Go() {
      co_await engine::NextFrame();
      co_await engine::EndOfFrame();
      phases->push_back(engine::Application::Current().Phase());
    }
  };
  auto* spy = engine::GameObject::Create("s")->AddComponent<Spy>();
  spy->phases = &phases;
  auto task = spy->Go();
  // One step covers both waits: the task phase ends the first, and the end-of-frame wait begun
  // there is for the same frame.
  h.Step();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(phases, std::vector<engine::FramePhase>{engine::FramePhase::EndOfFrame});
}

TEST(Task, FirstValueOfAStream) {
  Harness h;
  engine::Subject<int> subject;
  auto task = engine::FirstValue(subject.AsObservable());
  EXPECT_FALSE(task.IsDone());
  subject.OnNext(5);
  subject.OnNext(6);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 5);
  EXPECT_FALSE(subject.HasObservers());
}

TEST(Task, BackgroundWorkResumesOnTheMainThread) {
  Harness h;
  auto mainThread = std::this_thread::get_id();
  std::thread::id workThread, resumeThread;
  auto flow = [&]() -> Task<int> {
    int v = co_await engine::RunInBackground([&] {
      workThread = std::this_thread::get_id();
      return 41;
    });
    resumeThread = std::this_thread::get_id();
    co_return v + 1;
  };
  auto task = flow();
  ASSERT_TRUE(h.RunUntil([&] { return task.IsDone(); }, 1000));
  EXPECT_EQ(task.Result(), 42);
  EXPECT_NE(workThread, mainThread);
  EXPECT_EQ(resumeThread, mainThread);
}

TEST(Task, AwaitingANeverStartedTaskIsAnError) {
  Harness h;
  Task<> never;
  EXPECT_EQ(never.Status(), engine::TaskStatus::NeverStarted);
  // The exception is thrown by await_ready inside the coroutine, so it fails the task instead of
  // leaving the call to flow.
  auto flow = [&]() -> Task<> { co_await never; };
  auto task = flow();
  EXPECT_TRUE(task.Failed());
}

TEST(Routine, StepsOnlyWhileItsOwnerIsActiveAndStopsWithIt) {
  Harness h;
  auto* owner = engine::GameObject::Create("owner");
  int steps = 0;
  auto routine = engine::StartRoutine(*owner, [&]() -> Task<> {
    while (true) {
      co_await engine::NextFrame();
      ++steps;
    }
  });
  h.StepFrames(2);
  EXPECT_EQ(steps, 2);
  owner->SetActive(false);
  h.StepFrames(3);
  EXPECT_EQ(steps, 2) << "stepped while its owner was inactive";
  owner->SetActive(true);
  h.StepFrames(2);
  // The wait that ended while the owner was inactive was held, not lost. From 2, the first step
  // releases it, making 3, and the next one makes 4; the test only demands 3.
  EXPECT_GE(steps, 3);
  EXPECT_TRUE(engine::IsRunning(routine));
  engine::StopRoutines(*owner);
  EXPECT_FALSE(engine::IsRunning(routine));
  int before = steps;
  h.StepFrames(2);
  EXPECT_EQ(steps, before);
}

TEST(Routine, WaitsUntilAnotherRoutineIsDone) {
  Harness h;
  auto* owner = engine::GameObject::Create("owner");
  auto first = engine::StartRoutine(*owner, [&]() -> Task<> { co_await engine::Delay(0.1); });
  bool secondDone = false;
  auto second = engine::StartRoutine(*owner, [&]() -> Task<> {
    co_await first;
    secondDone = true;
  });
  h.StepFrames(5);
  EXPECT_FALSE(secondDone);
  h.RunFor(0.1);
  EXPECT_TRUE(secondDone);
  engine::Destroy(owner);
  // It finished before the destruction, so cancelling the owner's coroutines no longer changes its
  // status.
  EXPECT_TRUE(second.Succeeded());
}

// Destroys its own object in its first stretch, before any wait.
class SelfDestroyer : public engine::Component {
 public:
  Task<> Run(bool* resumed) {
    // The destruction asks for a cancellation while this code runs, so Cancel only marks the
    // frame; the wait below then carries it out.
    engine::DestroyImmediate(&GetGameObject());
    co_await engine::NextFrame();
    *resumed = true;
  }
};

TEST(Task, ACoroutineThatDestroysItsObjectBeforeItsFirstWaitRunsItsStretchToTheEnd) {
  Harness h;
  auto* destroyer = engine::GameObject::Create("d")->AddComponent<SelfDestroyer>();
  bool resumed = false;
  auto task = destroyer->Run(&resumed);
  // Its frame outlived the destruction up to its wait, and then it ended as cancelled.
  EXPECT_TRUE(task.IsCanceled());
  h.StepFrames(2);
  EXPECT_FALSE(resumed);
}

TEST(Task, EveryAwaiterOfATaskIsResumedInTheOrderTheyBeganToWait) {
  Harness h;
  engine::TaskCompletionSource<int> source;
  auto shared = source.GetTask();
  std::vector<std::string> order;
  // Taken by value so that the name lives in the coroutine frame; a reference to the temporary
  // string would dangle after the wait.
  auto awaiter = [&](std::string name) -> Task<> {
    int v = co_await shared;
    order.push_back(name + std::to_string(v));
  };
  auto first = awaiter("a");
  auto second = awaiter("b");
  auto third = awaiter("c");
  source.SetResult(7);
  EXPECT_EQ(order, (std::vector<std::string>{"a7", "b7", "c7"}));
  EXPECT_TRUE(first.Succeeded() && second.Succeeded() && third.Succeeded());
}

TEST(Task, CancellationStaysCancellationUpTheChainAndIsNotLogged) {
  Harness h;
  auto* waiter = engine::GameObject::Create("w")->AddComponent<Waiter>();
  auto middle = [&]() -> Task<int> { co_return co_await waiter->WaitLong(); };
  auto top = [&]() -> Task<> { co_await middle(); };
  auto chain = top();
  chain.Forget();
  // Only WaitLong is bound to the component. TaskCanceled then passes uncaught through middle and
  // top, and unhandled_exception marks each Canceled, not Failed.
  engine::Destroy(&waiter->GetGameObject());
  EXPECT_EQ(chain.Status(), engine::TaskStatus::Canceled);
  EXPECT_EQ(h.Logs().Count(engine::LogLevel::Error), 0u);

  // A cancellation the parent catches is its own business; one it lets through cancels it.
  engine::TaskCompletionSource<> source;
  auto caught = [&]() -> Task<int> {
    try {
      co_await source.GetTask();
    } catch (const engine::TaskCanceled&) {
      co_return 1;
    }
    co_return 0;
  };
  auto handled = caught();
  source.SetCanceled();
  ASSERT_TRUE(handled.Succeeded());
  // 1 can only come from the catch branch; an ordinary end of the wait gives 0.
  EXPECT_EQ(handled.Result(), 1);
}

TEST(Task, CanceledAwaitersResumeOnlyOnceTheWholeDestructionIsDone) {
  Harness h;
  auto* parent = engine::GameObject::Create("parent");
  auto* child = engine::GameObject::Create("child", parent);
  auto* waiter = parent->AddComponent<Waiter>();
  // The life tokens are shared, so they can still be read after their objects are destroyed.
  auto childLife = child->Life();
  auto parentLife = parent->Life();
  std::vector<bool> seen;  // parent destroyed, child destroyed, when the awaiter wakes
  auto awaiter = [&]() -> Task<> {
    try {
      co_await waiter->WaitLong();
    } catch (const engine::TaskCanceled&) {
      seen = {!parentLife->alive, !childLife->alive};
    }
  };
  auto watched = awaiter();
  // An awaiter woken in the middle of this could see one object destroyed and the other not;
  // Cancel holds the wake-up back until both are.
  engine::Destroy(parent);
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  EXPECT_TRUE(watched.Succeeded());
}

TEST(Task, AThrowingWaitUntilFailsOnlyItsOwnTask) {
  Harness h;
  bool explode = false;
  auto throwing = [&]() -> Task<> {
    co_await engine::WaitUntil([&]() -> bool {
      if (explode) throw std::runtime_error("bad condition");
      return false;
    });
  };
  auto plain = [&]() -> Task<> { co_await engine::WaitUntil([&] { return explode; }); };
  auto failing = throwing();
  auto later = plain();
  // The throwing wait was queued first, so its condition runs first. Were the exception to leave
  // the poll loop, the later wait, already moved out of polls_, would be lost with it.
  explode = true;
  EXPECT_NO_THROW(h.Step());
  ASSERT_EQ(failing.Status(), engine::TaskStatus::Failed);
  EXPECT_THROW(failing.Result(), std::runtime_error);
  EXPECT_TRUE(later.Succeeded()) << "a wait queued after the throwing one was dropped";
}

// Notes, when its frame is freed, whether the object it points at was still in memory.
struct FreeWatch {
  const bool* targetFreed;
  std::vector<bool>* beforeTarget;
  // Runs when the coroutine's locals are destroyed; true means the target was still there.
  ~FreeWatch() { beforeTarget->push_back(!*targetFreed); }
};

// Bound to no owner, so a destroyed component does not cancel it: within the test only the
// shutdown can free it.
Task<> HoldUntilLate(const bool* targetFreed, std::vector<bool>* beforeTarget) {
  FreeWatch watch{targetFreed, beforeTarget};
  co_await engine::Delay(100.0);
}

class Tracked : public engine::Component {
 public:
  bool* freed = nullptr;
  std::vector<bool>* holdOnDestroyed = nullptr;
  ~Tracked() override { *freed = true; }

 protected:
  void OnDestroyed() override {
    // With shutdown under way, this frame starts after the first sweep, so the scheduler's destroy
    // listener has it freed after the destruction.
    if (holdOnDestroyed) HoldUntilLate(freed, holdOnDestroyed).Forget();
  }
};

TEST(Task, CoroutinesSuspendedAtShutdownAreFreedBeforeTheObjects) {
  bool firstFreed = false;
  bool secondFreed = false;
  std::vector<bool> beforeTarget;
  {
    // The end of this scope is the shutdown; the flags and the vector sit outside because
    // destructors write to them during it.
    Harness h;
    auto* first = engine::GameObject::Create("first")->AddComponent<Tracked>();
    first->freed = &firstFreed;
    HoldUntilLate(&firstFreed, &beforeTarget).Forget();
    // One more starts while the objects are being unloaded.
    auto* second = engine::GameObject::Create("second")->AddComponent<Tracked>();
    second->freed = &secondFreed;
    second->holdOnDestroyed = &beforeTarget;
    h.Step();
  }
  EXPECT_EQ(beforeTarget, (std::vector<bool>{true, true}));
}

}  // namespace
