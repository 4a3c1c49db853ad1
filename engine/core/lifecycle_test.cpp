/*
 * Checks when component callbacks run, in what order, and when destroyed objects leave memory.
 * Each table case runs a script against a fresh harness while probes append their callbacks to the
 * vector behind g_log; the whole log is then compared, so a missing, extra or misplaced callback
 * fails the case. Scripts add markers of their own to pin down the moment between callbacks. The
 * standalone tests use small components that destroy, spawn or reparent from inside callbacks,
 * then look at refs, scene roots and live counts. g_log points at a test's local vector, so it
 * must be cleared before that test ends.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"

namespace {

using engine::GameObject;

// While this is null, probes record nothing, so a test that does not compare callbacks can still
// use them.
std::vector<std::string>* g_log = nullptr;

// Records each callback as "<tag>.<callback>", with "(inactive)" when the object's active-in-hierarchy
// reads false inside it.
class Probe : public engine::Component {
 public:
  // The default matters for a probe added outside a build: its created callback runs inside
  // AddComponent, before the caller can set a tag.
  std::string tag = "p";
  // Lower values run earlier. Bring-up at the end of a build is sorted by it too, so it has to be
  // set while the build is still open.
  int order = 0;
  int ExecutionOrder() const override { return order; }

 protected:
  void Record(const char* what) {
    std::string entry = tag + "." + what;
    if (!GetGameObject().ActiveInHierarchy()) entry += "(inactive)";
    if (g_log) g_log->push_back(entry);
  }
  void OnCreated() override { Record("created"); }
  void OnStarted() override { Record("started"); }
  void OnUpdate() override { Record("update"); }
  void OnAfterUpdate() override { Record("after"); }
  void OnActivated() override { Record("activated"); }
  void OnDeactivated() override { Record("deactivated"); }
  void OnDestroyed() override { Record("destroyed"); }
};

// Makes an object with a probe inside a build, so the probe's tag is set before its callbacks.
Probe* MakeProbe(const std::string& tag, GameObject* parent = nullptr, bool active = true, int order = 0) {
  // The scope closes as the function returns, so with no outer build open, an active probe has
  // already logged created and activated when the caller receives it.
  engine::BuildScope build;
  auto* go = GameObject::Create(tag, parent);
  go->SetActive(active);
  auto* probe = go->AddComponent<Probe>();
  probe->tag = tag;
  probe->order = order;
  return probe;
}

struct LifecycleCase {
  const char* name;
  std::function<void(engine::testing::Harness&)> script;
  std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) {
  *os << c.name;
}

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTable, CallbacksRunAsTheRulesSay) {
  engine::testing::Harness harness;
  std::vector<std::string> log;
  g_log = &log;
  GetParam().script(harness);
  // The log is declared after the harness and so dies before it; a callback run while the harness
  // is torn down must find null here, not a dead vector.
  g_log = nullptr;
  EXPECT_EQ(log, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"CreatedAtOnceOutsideABuild",
     [](auto&) {
       auto* go = GameObject::Create("a");
       go->AddComponent<Probe>();
     },
     {"p.created", "p.activated"}},
    {"BuildDefersCallbacksInCreationOrder",
     [](auto&) {
       engine::BuildScope build;
       auto* a = GameObject::Create("a");
       auto* pa = a->AddComponent<Probe>();
       pa->tag = "a";
       auto* b = GameObject::Create("b", a);
       auto* pb = b->AddComponent<Probe>();
       pb->tag = "b";
       // Logged while the scope is still open, so its place ahead of every callback shows that
       // none of them ran during the build.
       g_log->push_back("build-end");
     },
     {"build-end", "a.created", "a.activated", "b.created", "b.activated"}},
    {"InstantiatedInactiveIsCreatedWhenFirstActive",
     [](auto& h) {
       auto* p = MakeProbe("p", nullptr, false);
       h.Step();
       // The frame before this marker leaves no entry, which shows that an inactive object is not
       // even created, let alone started or updated.
       g_log->push_back("activate");
       p->GetGameObject().SetActive(true);
     },
     {"activate", "p.created", "p.activated"}},
    {"ChildOfInactiveParentWaitsForTheParent",
     [](auto&) {
       auto* parent = MakeProbe("parent", nullptr, false);
       MakeProbe("child", &parent->GetGameObject());
       g_log->push_back("activate");
       // One flag brings up both objects, parent first, and each gets created and activated
       // together before the next one begins.
       parent->GetGameObject().SetActive(true);
     },
     {"activate", "parent.created", "parent.activated", "child.created", "child.activated"}},
    {"DisabledComponentIsCreatedButNotActivated",
     [](auto& h) {
       {
         // The inner block ends the build before the frame is stepped. The frame then adds
         // nothing: a disabled component is created but neither activated, started nor updated.
         engine::BuildScope build;
         auto* go = GameObject::Create("a");
         auto* p = go->AddComponent<Probe>();
         p->SetEnabled(false);
       }
       h.Step();
     },
     {"p.created"}},
    {"StartBeforeFirstUpdateThenAfterUpdate",
     [](auto& h) {
       MakeProbe("p");
       h.Step();
       // The second frame shows that started runs once, while update and after repeat.
       h.Step();
     },
     {"p.created", "p.activated", "p.started", "p.update", "p.after", "p.update", "p.after"}},
    {"OwnFlagDeactivatesWithInactiveHierarchy",
     [](auto&) {
       auto* p = MakeProbe("p");
       // The hierarchy flag changes before the callback runs, so the probe already reads itself as
       // inactive inside deactivated.
       p->GetGameObject().SetActive(false);
     },
     {"p.created", "p.activated", "p.deactivated(inactive)"}},
    {"AncestorFlagDeactivatesTheSubtree",
     [](auto&) {
       auto* parent = MakeProbe("parent");
       MakeProbe("child", &parent->GetGameObject());
       parent->GetGameObject().SetActive(false);
     },
     {"parent.created", "parent.activated", "child.created", "child.activated",
      "parent.deactivated(inactive)", "child.deactivated(inactive)"}},
    {"ReparentingUnderInactiveParentDeactivates",
     [](auto&) {
       auto* hidden = GameObject::Create("hidden");
       hidden->SetActive(false);
       auto* p = MakeProbe("p");
       // The probe's own active flag is untouched; the inactive new parent alone is enough to
       // deactivate it.
       p->GetTransform().SetParent(&hidden->GetTransform());
     },
     {"p.created", "p.activated", "p.deactivated(inactive)"}},
    {"DisablingOnlyTheComponentKeepsTheHierarchyActive",
     [](auto&) {
       auto* p = MakeProbe("p");
       // The object stays active, so the entry has no "(inactive)" suffix, and enabling again
       // repeats activated but not created.
       p->SetEnabled(false);
       p->SetEnabled(true);
     },
     {"p.created", "p.activated", "p.deactivated", "p.activated"}},
    {"DestroyWaitsForTheEndOfThePhase",
     [](auto& h) {
       auto* p = MakeProbe("p");
       struct Killer : engine::Component {
         engine::Ref<GameObject> target;
         // Runs ahead of the probe's order 0, so the destruction is requested before the probe's
         // turn in the same phase. The probe still gets its update, but no after callback, because
         // the queue is carried out between the two phases.
         int ExecutionOrder() const override { return -10; }
         void OnUpdate() override {
           if (!target) return;
           engine::Destroy(target.Get());
           // The request is only queued during a frame, so the ref can still be followed here.
           g_log->push_back(target->IsDestroyed() ? "destroyed-at-once" : "still-there");
           target.Reset();
         }
       };
       auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
       killer->target = &p->GetGameObject();
       h.Step();
     },
     {"p.created", "p.activated", "p.started", "still-there", "p.update", "p.deactivated(inactive)",
      "p.destroyed(inactive)"}},
    {"DestroyOutsideAFrameIsImmediate",
     [](auto&) {
       auto* p = MakeProbe("p");
       engine::Destroy(&p->GetGameObject());
       // The probe can still be asked because destruction marks it first and frees its memory
       // later.
       g_log->push_back(p->IsDestroyed() ? "gone" : "there");
     },
     {"p.created", "p.activated", "p.deactivated(inactive)", "p.destroyed(inactive)", "gone"}},
    {"NeverActiveObjectGetsNoDestroyedCallback",
     [](auto&) {
       auto* p = MakeProbe("p", nullptr, false);
       // Destroyed pairs with created: a probe that was never created leaves the log empty.
       engine::Destroy(&p->GetGameObject());
     },
     {}},
    {"DestroyingAComponentKeepsTheObject",
     [](auto&) {
       auto* p = MakeProbe("p");
       // Only the component goes, so its object is still active in both callbacks and can be
       // searched afterwards.
       engine::Destroy(p);
       g_log->push_back(p->GetGameObject().GetComponent<Probe>() ? "still-found" : "not-found");
     },
     {"p.created", "p.activated", "p.deactivated", "p.destroyed", "not-found"}},
    {"BuildBringsUpComponentsByExecutionOrder",
     [](auto&) {
       engine::BuildScope build;
       auto* go = GameObject::Create("a");
       // Added in the reverse of their execution order, so creation order alone would give late,
       // plain, early and fail. Each probe is created and activated before the next is touched.
       for (auto [tag, order] : {std::pair{"late", 100}, {"plain", 0}, {"early", -100}}) {
         auto* p = go->AddComponent<Probe>();
         p->tag = tag;
         p->order = order;
       }
     },
     {"early.created", "early.activated", "plain.created", "plain.activated", "late.created",
      "late.activated"}},
    {"ExecutionOrderThenCreationOrder",
     [](auto& h) {
       MakeProbe("late", nullptr, true, 100);
       MakeProbe("first", nullptr, true, 0);
       MakeProbe("second", nullptr, true, 0);
       MakeProbe("early", nullptr, true, -100);
       // Drops the bring-up entries, leaving one frame's worth: all starts, then all updates, then
       // all after callbacks. The two probes with order 0 keep their creation order in each group.
       g_log->clear();
       h.Step();
     },
     {"early.started", "first.started", "second.started", "late.started", "early.update", "first.update",
      "second.update", "late.update", "early.after", "first.after", "second.after", "late.after"}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, DestroyedMemoryIsFreedAtTheEndOfTheFrame) {
  engine::testing::Harness harness;
  struct Watch : engine::Component {
    bool* freed = nullptr;
    // The destructor is the signal for freed memory, as opposed to the destroyed flag, which is
    // set earlier.
    ~Watch() override {
      if (freed) *freed = true;
    }
  };
  bool freed = false;
  bool destroyedButNotFreed = false;
  struct Killer : engine::Component {
    engine::Ref<GameObject> target;
    // A ref reads empty once its target is destroyed, so a plain pointer is needed to look at the
    // dead object later in the frame.
    GameObject* raw = nullptr;
    bool* freed = nullptr;
    bool* seen = nullptr;
    void OnUpdate() override {
      if (!target) return;
      engine::Destroy(target.Get());
      target.Reset();
    }
    void OnAfterUpdate() override {
      // Destroyed at the end of the update phase, but its memory is still there.
      if (raw && raw->IsDestroyed() && !*freed) *seen = true;
    }
  };
  auto* victim = GameObject::Create("victim");
  victim->AddComponent<Watch>()->freed = &freed;
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = victim;
  killer->raw = victim;
  killer->freed = &freed;
  killer->seen = &destroyedButNotFreed;
  harness.Step();
  EXPECT_TRUE(destroyedButNotFreed);
  EXPECT_TRUE(freed);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  engine::testing::Harness harness;
  std::vector<std::string> log;
  g_log = &log;
  struct Spawner : engine::Component {
    bool done = false;
    void OnUpdate() override {
      // Without this guard the second frame would add another probe and its callbacks would join
      // the log.
      if (done) return;
      done = true;
      // Closes when OnUpdate returns, so the tag is set first, yet created and activated still run
      // within this frame.
      engine::BuildScope build;
      auto* p = GetGameObject().AddComponent<Probe>();
      p->tag = "new";
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  harness.Step();
  // Separates the frames: bring-up falls before it, while started, update and after all wait for
  // the second step.
  log.push_back("frame");
  harness.Step();
  g_log = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"new.created", "new.activated", "frame", "new.started",
                                           "new.update", "new.after"}));
}

}  // namespace

namespace {

// A component that, when deactivated, moves its child out (as a list returning its rows to a pool does).
struct Evicter : engine::Component {
  engine::Ref<GameObject> child;
  void OnDeactivated() override {
    // Runs in the middle of the parent's destruction and makes the child a root, out of the
    // subtree being destroyed.
    if (child) child->GetTransform().SetParent(nullptr, true);
  }
};

TEST(Lifecycle, AChildMovedOutDuringItsParentsDestructionIsStillDestroyedAndFreed) {
  engine::testing::Harness harness;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  parent->AddComponent<Evicter>()->child = child;
  engine::Ref<GameObject> childRef = child;
  // Fetched beforehand, since the parent is destroyed by the time the roots are searched.
  engine::Scene* scene = parent->GetScene();
  engine::Destroy(parent);
  EXPECT_FALSE(childRef);
  // Compares addresses without following the child pointer, which may no longer be valid.
  for (GameObject* root : scene->RootObjects()) EXPECT_NE(root, child) << "a destroyed child became a root";
}

// Tries to make a child under its own object while that object is being destroyed.
struct LateChildMaker : engine::Component {
  GameObject** made = nullptr;
  void OnDestroyed() override { *made = GameObject::Create("late", &GetGameObject()); }
};

TEST(Lifecycle, NoObjectIsCreatedUnderAParentBeingDestroyed) {
  engine::testing::Harness harness;
  auto* parent = GameObject::Create("parent");
  // Starts as non-null so that the null check below also proves the callback ran and Create
  // refused.
  GameObject* made = parent;
  parent->AddComponent<LateChildMaker>()->made = &made;
  engine::Destroy(parent);
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "late"));
  harness.Step();  // nothing left behind runs on freed memory
}

}  // namespace

namespace {

// The live counts follow memory, not the destroyed flag: a destroyed tree counts until its frame frees
// it, and then every object and component of it (the transforms too) is gone from the counts.
TEST(Lifecycle, TheLiveCountsFollowObjectsFromCreationToTheirFreeing) {
  engine::testing::Harness harness;
  // Counts are compared with this baseline, so objects that exist before the test do not matter.
  const int64_t objects = GameObject::LiveCount();
  const int64_t components = engine::Component::LiveCount();
  auto* parent = GameObject::Create("parent");
  // The evicter's child ref is left empty, so it moves nothing out and the whole tree is destroyed
  // together.
  GameObject::Create("child", parent)->AddComponent<Evicter>();
  parent->AddComponent<Probe>();
  EXPECT_EQ(GameObject::LiveCount(), objects + 2);
  EXPECT_EQ(engine::Component::LiveCount(), components + 4) << "two transforms and two components";

  struct Killer : engine::Component {
    engine::Ref<GameObject> target;
    // Negative means not sampled yet; the first after-update phase, which follows the destruction,
    // fills it.
    int64_t objectsAfterDestroy = -1;
    void OnUpdate() override {
      if (!target) return;
      engine::Destroy(target.Get());
      target.Reset();
    }
    void OnAfterUpdate() override {
      if (objectsAfterDestroy < 0) objectsAfterDestroy = GameObject::LiveCount();
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = parent;
  harness.Step();
  // The three are parent, child and killer.
  EXPECT_EQ(killer->objectsAfterDestroy, objects + 3) << "destroyed, still in memory within the frame";
  EXPECT_EQ(GameObject::LiveCount(), objects + 1) << "only the killer is left";
  // What remains is the killer component and its object's transform.
  EXPECT_EQ(engine::Component::LiveCount(), components + 2);
  // Destroys the killer outside a frame; the step that follows frees it, bringing both counts back
  // to the baseline.
  engine::DestroyImmediate(&killer->GetGameObject());
  harness.Step();
  EXPECT_EQ(GameObject::LiveCount(), objects);
  EXPECT_EQ(engine::Component::LiveCount(), components);
}

}  // namespace
