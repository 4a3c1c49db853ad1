/*
 * Exercises subjects, reactive properties and stream operators by letting handlers write to local
 * logs and counters, then comparing those with the expected sequence. Delivery is synchronous, so
 * the results can be checked straight after the publishing call, without running a frame. The
 * order of entries matters as much as their values, since several handlers publish, subscribe or
 * unsubscribe while a delivery is under way.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/tasks/awaitables.h"

namespace {

using engine::Disposable;
using engine::DisposableBag;
using engine::Subject;

TEST(Subject, DeliversInSubscriptionOrderAndNestedPublicationsAtOnce) {
  Subject<int> subject;
  std::vector<std::string> log;
  DisposableBag bag;
  subject
      .Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) subject.OnNext(2);  // re-entrant: served before the outer delivery goes on
      })
      .AddTo(bag);
  subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); }).AddTo(bag);
  // The first handler logs a1 and publishes 2 to both subscribers, giving a2 and b2; only then
  // does the outer delivery reach the second one with b1, which thus sees 2 before 1.
  subject.OnNext(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Subject, SubscribingAndUnsubscribingDuringDeliveryIsSafe) {
  Subject<int> subject;
  std::vector<std::string> log;
  Disposable second;
  Disposable late;
  auto first = subject.Subscribe([&](int v) {
    log.push_back("first" + std::to_string(v));
    second.Dispose();  // leaves before its turn in this delivery
    // A default Disposable counts as disposed, so the first delivery subscribes and the second,
    // finding a live subscription, does not add another.
    if (late.IsDisposed())
      late = subject.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
  });
  second = subject.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
  subject.OnNext(1);  // late joins during this delivery and does not get it
  subject.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(Subject, CompletionReachesSubscribersAndLaterOnes) {
  Subject<int> subject;
  int completions = 0;
  auto a = subject.Subscribe([](int) {}, [&] { ++completions; });
  subject.OnCompleted();
  // Dropped, because the stream has already completed. The count of 2 is one completion from
  // OnCompleted and one handed over inside the late Subscribe.
  subject.OnNext(1);
  auto b = subject.Subscribe([](int) { FAIL(); }, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
}

// A subject that goes away ends its stream: subscribers complete, and a Take that holds its own
// upstream subscription lets go of it (nothing it captured stays alive).
TEST(Subject, DestroyingItCompletesSubscribersAndFreesWhatTheyHold) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  int completions = 0;
  auto subject = std::make_unique<Subject<int>>();
  auto take = subject->AsObservable().Take(2).Subscribe([token](int) {}, [&] { ++completions; });
  auto plain = subject->Subscribe([](int) {}, [&] { ++completions; });
  // From here only the handler passed to Take keeps the token alive, so the weak pointer shows
  // when that handler is freed.
  token.reset();
  // One value of the two leaves the Take unfinished, still holding its upstream subscription.
  // Completion must dispose that subscription to break the ownership cycle between it and the
  // Take's state.
  subject->OnNext(1);
  EXPECT_FALSE(watch.expired());
  subject.reset();
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(watch.expired()) << "the Take subscription outlived its subject";
}

// The first value of a stream whose subject goes away without publishing is a cancellation.
TEST(Subject, FirstValueOfASubjectDestroyedWithoutAValueIsCanceled) {
  auto subject = std::make_unique<Subject<int>>();
  // FirstValue subscribes through Take(1), which passes on the source's completion even when no
  // value came; that is what settles the task.
  auto task = engine::FirstValue(subject->AsObservable());
  EXPECT_FALSE(task.IsDone());
  subject.reset();
  ASSERT_TRUE(task.IsDone());
  EXPECT_TRUE(task.IsCanceled());
}

TEST(Subject, DroppingADisposableKeepsTheSubscriptionABagEndsIt) {
  Subject<int> subject;
  int seen = 0;
  {
    auto ignored = subject.Subscribe([&](int) { ++seen; });
  }
  {
    DisposableBag bag;
    subject.Subscribe([&](int) { seen += 10; }).AddTo(bag);
    // Both subscriptions hear this one, adding 1 and 10. The bag then ends its own, so the next
    // value adds only 1: 12 in all.
    subject.OnNext(0);
  }
  subject.OnNext(0);
  EXPECT_EQ(seen, 12);
}

TEST(ReactiveProperty, HandsTheCurrentValueThenOnlyRealChanges) {
  engine::ReactiveProperty<int> health(200);
  std::vector<int> seen;
  auto sub = health.Subscribe([&](int v) { seen.push_back(v); });
  // Equal to the value held, so nothing is published; the 200 in the log comes from subscribing.
  health.SetValue(200);
  health.SetValue(150);
  health.SetValue(150);
  auto view = health.ReadOnly();
  EXPECT_EQ(view.Value(), 150);
  EXPECT_EQ(seen, (std::vector<int>{200, 150}));
}

// A subscriber that corrects the value it is handed on subscribing hears its own correction; a
// property whose stream has ended still hands its value, then the completion.
TEST(ReactiveProperty, ASubscriberCorrectingTheFirstValueSeesItsOwnChange) {
  engine::ReactiveProperty<int> level(-5);
  std::vector<int> seen;
  auto sub = level.Subscribe([&](int v) {
    // Logged before the correction, because SetValue calls this handler again before returning;
    // the other order would log 0 ahead of -5.
    seen.push_back(v);
    if (v < 0) level.SetValue(0);
  });
  EXPECT_EQ(level.Value(), 0);
  EXPECT_EQ(seen, (std::vector<int>{-5, 0}));

  level.Dispose();
  std::vector<std::string> late;
  auto after = level.Subscribe([&](int v) { late.push_back(std::to_string(v)); }, [&] { late.push_back("done"); });
  EXPECT_EQ(late, (std::vector<std::string>{"0", "done"}));
}

TEST(Operators, PairwiseKeepsTheOrderOfValuesPublishedFromItsOwnHandler) {
  engine::ReactiveProperty<int> value{0};
  std::vector<std::pair<int, int>> pairs;
  engine::Disposable sub = value.AsObservable().Pairwise().Subscribe([&](const auto& p) {
    pairs.emplace_back(p.previous, p.current);
    if (p.current == 1) value.SetValue(2);
  });
  // Subscribing primed the pair with 0, so this yields {0, 1}. The handler then sets 2, which
  // pairs with 1 because the stored previous value was replaced before delivery.
  value.SetValue(1);
  value.SetValue(3);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
  sub.Dispose();
}

TEST(Operators, WhereTakePairwiseAndOfType) {
  Subject<int> subject;
  std::vector<int> evens;
  std::vector<std::pair<int, int>> pairs;
  int taken = 0;
  bool takeCompleted = false;
  DisposableBag bag;
  subject.AsObservable()
      .Where([](int v) { return v % 2 == 0; })
      .Subscribe([&](int v) { evens.push_back(v); })
      .AddTo(bag);
  subject.AsObservable().Take(2).Subscribe([&](int) { ++taken; }, [&] { takeCompleted = true; }).AddTo(bag);
  subject.AsObservable()
      .Pairwise()
      .Subscribe([&](const auto& p) { pairs.emplace_back(p.previous, p.current); })
      .AddTo(bag);
  // The Take completes while 2 is being delivered and ignores 3 and 4. Four values give three
  // pairs, as the first has no predecessor.
  for (int v : {1, 2, 3, 4}) subject.OnNext(v);
  EXPECT_EQ(evens, (std::vector<int>{2, 4}));
  EXPECT_EQ(taken, 2);
  EXPECT_TRUE(takeCompleted);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}}));

  // The virtual destructor makes the type polymorphic, which the dynamic cast inside OfType
  // requires.
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {};
  // Declared after the bag, so destroyed before it; the bag's later disposal finds the subject's
  // state gone and returns early.
  Subject<std::shared_ptr<Base>> shapes;
  int derived = 0;
  shapes.AsObservable()
      .OfType<Derived>()
      .Subscribe([&](const std::shared_ptr<Derived>&) { ++derived; })
      .AddTo(bag);
  // The cast to Derived yields null here, so the value is filtered out.
  shapes.OnNext(std::make_shared<Base>());
  shapes.OnNext(std::make_shared<Derived>());
  EXPECT_EQ(derived, 1);
}

}  // namespace
