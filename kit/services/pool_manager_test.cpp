/*
 * Tests how pooled instances leave and return to their pools, both through the manager and on a
 * bare pool. The fixture builds a fresh harness, manager and script object for each test, while
 * the template asset is registered once and shared. Deferred returns depend on exact frames: the
 * script deactivates objects in the update phase, the manager's after-update pass decides what
 * goes back, and a test steps to a chosen frame and looks. Explicit releases need no frames. The
 * checks read the manager's hand-out table, the pool counts and the parent of an instance.
 */
#include "kit/services/pool_manager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "kit/services/object_pool.h"

namespace Tessmor::Brackenkit {
namespace {

class Marker : public engine::Component {};

// Runs the step of the script whose frame has come, in the frame's update phase.
class FrameScript : public engine::Component {
 public:
  std::map<int64_t, std::function<void()>> steps;

 protected:
  void OnUpdate() override {
    // A deactivation done here is recorded before the same frame's after-update pass, which finds
    // the request frame equal to the current one and leaves it pending. Frames without an entry do
    // nothing.
    if (auto it = steps.find(engine::Time::FrameCount()); it != steps.end()) it->second();
  }
};

// The function-local static registers the asset on the first call and returns the same one later,
// so its instance id, the key of the manager's pool table, is the same in every test.
const engine::TemplateAsset* MarkerTemplate() {
  static const engine::TemplateAsset* asset =
      engine::TemplateAsset::Register("PoolTest.Marker", [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("Marker", parent);
        // Marker sits on the root because the typed Get looks for its T on the instance itself.
        // The PoolItem is not added here; the manager attaches it when it creates an instance.
        root->AddComponent<Marker>();
        return root;
      });
  return asset;
}

class PoolManagerTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so the harness exists before the next two
  // members create their objects.
  engine::testing::Harness harness;
  PoolManager* manager = engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
  FrameScript* script = engine::GameObject::Create("Script")->AddComponent<FrameScript>();

  bool Handed(const Marker* marker) const {
    // The table is keyed by the game object's instance id, not the component's.
    return manager->activeItems.count(marker->GetGameObject().GetInstanceID()) > 0;
  }
  // Needs an earlier Get or AddPool for the template, since GetPool returns nullptr until then.
  int Idle() const { return manager->GetPool(*MarkerTemplate())->Pool()->CountInactive(); }
  bool Parked(const Marker* marker) const {
    auto* parent = marker->GetGameObject().Parent();
    // Accepts any "Init" object directly under the manager, old or new; a test that cares which
    // one compares the parent itself.
    return parent && parent->Name() == "Init" && parent->Parent() == &manager->GetGameObject();
  }
  // Runs frames until the frame count reaches `frame` (inclusive).
  void StepTo(int64_t frame) {
    while (engine::Time::FrameCount() < frame) harness.Step();
  }
};

TEST_F(PoolManagerTest, GetSharesOnePoolPerTemplateAndPlacesTheInstance) {
  EXPECT_EQ(manager->GetPool(*MarkerTemplate()), nullptr);
  engine::GameObject* plain = manager->Get(MarkerTemplate());
  ASSERT_NE(plain, nullptr);
  // Create switches the instance off and the get action detaches it from "Init"; the untyped Get
  // does nothing more.
  EXPECT_FALSE(plain->ActiveSelf());
  EXPECT_EQ(plain->Parent(), nullptr);
  PoolInfo* pool = manager->GetPool(*MarkerTemplate());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Id(), MarkerTemplate()->GetInstanceID());
  EXPECT_EQ(manager->AddPool(*MarkerTemplate()), pool);

  auto* parent = engine::GameObject::Create("Parent");
  // The offset tells the two positions apart: a local position of zero must give a world position
  // of (3, 0, 0).
  parent->GetTransform().SetPosition({3, 0, 0});
  Marker* placed = manager->Get(engine::Template<Marker>(MarkerTemplate()), true, &parent->GetTransform());
  ASSERT_NE(placed, nullptr);
  auto& t = placed->GetTransform();
  EXPECT_TRUE(placed->GetGameObject().ActiveSelf());
  EXPECT_EQ(t.Parent(), &parent->GetTransform());
  EXPECT_EQ(t.LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(t.Position(), glm::vec3(3, 0, 0));
  // The plain instance is still out, so the second Get had to make another.
  EXPECT_EQ(pool->Pool()->CountAll(), 2);
  EXPECT_EQ(manager->activeItems.size(), 2u);
  EXPECT_EQ(manager->activeItems.at(placed->GetGameObject().GetInstanceID()),
            MarkerTemplate()->GetInstanceID());

  EXPECT_EQ(manager->Get(nullptr), nullptr);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "missing template"));
}

TEST_F(PoolManagerTest, DeferredReturnFrameScript) {
  Marker* a = nullptr;
  Marker* b = nullptr;
  auto* holder = engine::GameObject::Create("Holder");
  Marker* child = nullptr;
  script->steps = {
      {1,
       [&] {
         a = manager->Get<Marker>(MarkerTemplate());
         b = manager->Get<Marker>(MarkerTemplate());
         child = manager->Get<Marker>(MarkerTemplate(), true, &holder->GetTransform());
       }},
      {2, [&] { a->GetGameObject().SetActive(false); }},
      {3, [&] { b->GetGameObject().SetActive(false); }},  // a new request postpones a's return
      {5, [&] { holder->SetActive(false); }},             // hidden only by its parent
  };
  // The request carries frame 2, and the pass serves it only when its frame is lower than the
  // current one.
  StepTo(2);
  EXPECT_TRUE(Handed(a)) << "a request waits at least until the next frame";
  StepTo(3);
  EXPECT_TRUE(Handed(a));
  EXPECT_TRUE(Handed(b));
  // b's request moved the shared request frame to 3, so frame 4 is the first where 3 < 4 holds,
  // and both returns are served in that one pass.
  StepTo(4);
  EXPECT_FALSE(Handed(a));
  EXPECT_FALSE(Handed(b));
  EXPECT_TRUE(Parked(a));
  EXPECT_TRUE(Parked(b));
  EXPECT_EQ(Idle(), 2);
  // Two frames past the hiding in frame 5 leave room for a return to be served; the child's own
  // active flag is still on, so it stays out.
  StepTo(7);
  EXPECT_TRUE(Handed(child));
  EXPECT_FALSE(Parked(child));

  // Served first a, then b: the most recently returned, b, is handed out first.
  EXPECT_EQ(manager->Get<Marker>(MarkerTemplate()), b);
  EXPECT_EQ(manager->Get<Marker>(MarkerTemplate()), a);
  EXPECT_EQ(Idle(), 0);
}

TEST_F(PoolManagerTest, ActivatedAgainBeforeTheReturnStaysOut) {
  Marker* a = nullptr;
  script->steps = {
      {1, [&] { a = manager->Get<Marker>(MarkerTemplate()); }},
      {2, [&] { a->GetGameObject().SetActive(false); }},
      {3, [&] { a->GetGameObject().SetActive(true); }},
  };
  // The pending request is served in frame 3 at the earliest, after that frame's update has
  // switched the object on again, so the active check drops it.
  StepTo(6);
  EXPECT_TRUE(Handed(a));
  EXPECT_TRUE(a->GetGameObject().ActiveSelf());
  EXPECT_EQ(Idle(), 0);
}

TEST_F(PoolManagerTest, ExplicitReleases) {
  Marker* a = manager->Get<Marker>(MarkerTemplate());
  manager->Release(a->GetGameObject());
  EXPECT_FALSE(Handed(a));
  EXPECT_TRUE(Parked(a));
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  manager->Release(a->GetGameObject());  // a second release is ignored
  a->GetGameObject().GetComponent<PoolItem>()->Release();
  EXPECT_EQ(Idle(), 1);
  // The manager ignores an item missing from activeItems before it reaches the pool, whose
  // collection check would otherwise log an error.
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);

  // The deactivation that the release itself caused is ignored when it is served.
  harness.StepFrames(3);
  EXPECT_EQ(Idle(), 1);

  auto* stranger = engine::GameObject::Create("Stranger");
  manager->Release(*stranger);
  ASSERT_EQ(harness.Logs().Messages(engine::LogLevel::Error),
            std::vector<std::string>{"Cannot find pool for item"});
  EXPECT_EQ(harness.Logs().Entries().back().contextId, stranger->GetInstanceID());

  // An item no pool made stays where it is when deactivated.
  stranger->AddComponent<PoolItem>();
  stranger->SetActive(false);
  harness.StepFrames(2);
  EXPECT_FALSE(stranger->IsDestroyed());
}

TEST_F(PoolManagerTest, AFullReleaseRegisterLosesNoInstance) {
  // One more than the register holds, so with 1000 slots the 1001st request has to go through the
  // overflow list.
  const int count = PoolManager::kReleaseCapacity + 1;
  std::vector<Marker*> items;
  script->steps = {
      {1,
       [&] {
         for (int i = 0; i < count; ++i) items.push_back(manager->Get<Marker>(MarkerTemplate()));
       }},
      {2,
       [&] {
         for (Marker* item : items) item->GetGameObject().SetActive(false);
       }},
  };
  StepTo(3);
  EXPECT_EQ(Idle(), count);
  EXPECT_TRUE(manager->activeItems.empty());
}

TEST_F(PoolManagerTest, AnInstanceBeyondTheMaximumIsDestroyed) {
  const int count = PoolManager::kMaxSize + 1;
  std::vector<engine::GameObject*> items;
  for (int i = 0; i < count; ++i) items.push_back(manager->Get(MarkerTemplate()));
  for (auto* item : items) manager->Release(*item);
  EXPECT_EQ(Idle(), PoolManager::kMaxSize);
  // 10001 were made and the last one released met a full pool, so it was destroyed and left the
  // total at 10000.
  EXPECT_EQ(manager->GetPool(*MarkerTemplate())->Pool()->CountAll(), PoolManager::kMaxSize);
  EXPECT_TRUE(items.back()->IsDestroyed());
  EXPECT_FALSE(items.front()->IsDestroyed());
}

TEST_F(PoolManagerTest, DestroyedIdleInstancesAreSkipped) {
  engine::GameObject* a = manager->Get(MarkerTemplate());
  manager->Release(*a);
  engine::Destroy(a);
  harness.Step();
  engine::GameObject* fresh = manager->Get(MarkerTemplate());
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
  // Two instances were made in all, but the destroyed one no longer counts once Get has skipped
  // it.
  EXPECT_EQ(manager->GetPool(*MarkerTemplate())->Pool()->CountAll(), 1);
}

TEST_F(PoolManagerTest, EachActivationMakesANewInitObjectForNewReturns) {
  auto* first = manager->Get<Marker>(MarkerTemplate());
  manager->Release(first->GetGameObject());
  engine::GameObject* firstInit = first->GetGameObject().Parent();
  for (int i = 0; i < 3; ++i) {
    manager->GetGameObject().SetActive(false);
    manager->GetGameObject().SetActive(true);
  }
  std::vector<engine::GameObject*> inits;
  for (engine::GameObject* child : manager->GetGameObject().Children())
    if (child->Name() == "Init") inits.push_back(child);
  // One "Init" from the activation when the manager was added, plus three from the loop.
  ASSERT_EQ(inits.size(), 4u);
  for (engine::GameObject* init : inits) EXPECT_FALSE(init->ActiveSelf());
  EXPECT_EQ(inits.front(), firstInit);
  // What was parked before stays under the earlier object and is still handed out.
  EXPECT_EQ(first->GetGameObject().Parent(), firstInit);
  auto* again = manager->Get<Marker>(MarkerTemplate());
  EXPECT_EQ(again, first);
  // New returns go under the newest one.
  manager->Release(again->GetGameObject());
  EXPECT_EQ(again->GetGameObject().Parent(), inits.back());
  EXPECT_TRUE(Parked(again));
}

// The counts sum every template's pool: what it made and kept, and what of it is idle.
TEST_F(PoolManagerTest, TheCountsSumEveryPool) {
  static const engine::TemplateAsset* other =
      engine::TemplateAsset::Register("PoolTest.Other", [](engine::GameObject* parent) {
        return engine::GameObject::Create("Other", parent);
      });
  EXPECT_EQ(manager->CountAll(), 0);
  engine::GameObject* a = manager->Get(MarkerTemplate());
  manager->Get(MarkerTemplate());
  engine::GameObject* c = manager->Get(other);
  manager->Release(*a);
  manager->Release(*c);
  EXPECT_EQ(manager->CountAll(), 3);
  EXPECT_EQ(manager->CountInactive(), 2);
  // Three made less two idle leaves one handed out, the second Marker instance.
  EXPECT_EQ(manager->CountAll() - manager->CountInactive(), int32_t(manager->activeItems.size()));
  EXPECT_EQ(manager->Get(other), c) << "taken out again";
  EXPECT_EQ(manager->CountInactive(), 1);
}

TEST(ObjectPoolTest, CollectionCheckAndMaximum) {
  engine::testing::Harness harness;
  std::vector<std::string> calls;
  ObjectPool::Actions actions;
  actions.create = [&] {
    calls.push_back("create");
    return engine::GameObject::Create("Pooled");
  };
  actions.onGet = [&](engine::GameObject&) { calls.push_back("get"); };
  actions.onRelease = [&](engine::GameObject&) { calls.push_back("release"); };
  actions.onDestroy = [&](engine::GameObject&) { calls.push_back("destroy"); };
  // The maximum of 1 lets a stay idle and sends b to the destroy action.
  ObjectPool pool(actions, true, 4, 1);
  engine::GameObject* a = pool.Get();
  engine::GameObject* b = pool.Get();
  pool.Release(*a);
  pool.Release(*a);  // already idle: refused
  pool.Release(*b);  // beyond the maximum
  EXPECT_EQ(pool.Get(), a);
  // Two "release" entries for three calls: the refused one stops before the release action, while
  // b's runs it and is then destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"create", "get", "create", "get", "release", "release",
                                             "destroy", "get"}));
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(pool.CountAll(), 1);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
