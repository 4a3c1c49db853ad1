/*
 * Exercises scene loading, templates, weak handles and the run loop through a harness whose frames
 * most tests step by hand. Small components act as probes: some record what they saw in a
 * lifecycle callback, others create objects in the middle of a teardown, and the tests read the
 * outcome through pointers or Ref handles. RegisterScenes gives the scene tests a shared pair of
 * scenes whose markers hold 1 and 2, so a surviving marker tells which scene it came from.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"

namespace {

using engine::GameObject;

// Copies value when OnCreated runs, so a test can tell whether the field was set by then; -1 means
// the callback has not run.
struct Marker : engine::Component {
  int value = 0;
  int valueAtCreation = -1;
  void OnCreated() override { valueAtCreation = value; }
};

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register("Boot",
                  [](engine::Scene&) { GameObject::Create("boot")->AddComponent<Marker>()->value = 1; });
  scenes.Register("Level", [](engine::Scene&) {
    auto* root = GameObject::Create("level");
    root->AddComponent<Marker>()->value = 2;
    GameObject::Create("child", root);
  });
}

TEST(SceneManager, AsyncLoadReportsProgressAndHoldsActivation) {
  engine::testing::Harness h;
  auto& scenes = h.App().Scenes();
  RegisterScenes(scenes);
  scenes.LoadScene("Boot");
  std::vector<std::string> loaded;
  // Subscribed after Boot has loaded, so only Level should be recorded.
  auto sub = scenes.SceneLoaded().Subscribe([&](engine::Scene* s) { loaded.push_back(s->Name()); });

  auto op = scenes.LoadSceneAsync("Level");
  op->SetAllowSceneActivation(false);
  float last = -1;
  // Ten frames are well beyond the three that bring progress to 0.9, so the load must hold there.
  for (int i = 0; i < 10; ++i) {
    h.Step();
    // The comparison is strict and 0.3f * 3 may round slightly above 0.9f, hence the small
    // allowance.
    EXPECT_LT(op->Progress(), 0.9f + 1e-6f);
    EXPECT_GE(op->Progress(), last);
    last = op->Progress();
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FALSE(scenes.IsLoaded("Level"));
  op->SetAllowSceneActivation(true);
  h.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  ASSERT_TRUE(scenes.IsLoaded("Level"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
  // Built inside a build: fields were set before the created callback.
  auto* marker = scenes.GetSceneByName("Level")->RootObjects()[0]->GetComponent<Marker>();
  EXPECT_EQ(marker->valueAtCreation, 2);
  // Loading does not change the active scene.
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Boot");
  EXPECT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("Level")));
  EXPECT_EQ(GameObject::Create("new")->GetScene()->Name(), "Level");
}

TEST(SceneManager, UnloadDestroysTheScenesObjectsButNotPersistentOnes) {
  engine::testing::Harness h;
  auto& scenes = h.App().Scenes();
  RegisterScenes(scenes);
  scenes.LoadScene("Boot");
  scenes.LoadScene("Level");
  engine::Ref<GameObject> levelRoot = scenes.GetSceneByName("Level")->RootObjects()[0];
  // Starts under Level's root and would be destroyed with it; it survives only if
  // DontDestroyOnLoad takes it out of that scene.
  auto* keeper = GameObject::Create("keeper", levelRoot.Get());
  engine::DontDestroyOnLoad(keeper);
  engine::Ref<GameObject> kept = keeper;
  auto op = scenes.UnloadSceneAsync("Level");
  EXPECT_TRUE(levelRoot);
  h.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(levelRoot);
  EXPECT_FALSE(scenes.IsLoaded("Level"));
  EXPECT_TRUE(kept);
  // Level's marker held 2, so finding 1 shows that Boot's marker is the one left.
  EXPECT_EQ(engine::FindFirstObjectByType<Marker>()->value, 1);
}

struct Ticker : engine::Component {
  int updates = 0;
  void OnUpdate() override { ++updates; }
};
// Leaves something behind when it goes, as a teardown effect might.
struct Spawner : engine::Component {
  // Points at a handle owned by the test, which must outlive this component because OnDestroyed
  // writes through it.
  engine::Ref<GameObject>* spawned = nullptr;
  void OnDestroyed() override {
    auto* object = GameObject::Create("spawned");
    object->AddComponent<Ticker>();
    *spawned = object;
  }
};

TEST(SceneManager, AnObjectMadeWhileItsSceneUnloadsGoesToTheActiveScene) {
  engine::testing::Harness h;
  auto& scenes = h.App().Scenes();
  RegisterScenes(scenes);
  scenes.LoadScene("Boot");
  engine::Scene* level = scenes.LoadScene("Level");
  // With Level active when its unload starts, Boot has to take over before OnDestroyed creates the
  // new object.
  ASSERT_TRUE(scenes.SetActiveScene(level));
  engine::Ref<GameObject> spawned;
  level->RootObjects()[0]->AddComponent<Spawner>()->spawned = &spawned;
  scenes.UnloadSceneAsync(level);
  h.Step();
  ASSERT_TRUE(spawned);
  EXPECT_EQ(spawned->GetScene(), scenes.GetActiveScene());
  EXPECT_EQ(spawned->GetScene()->Name(), "Boot");
  // An empty list shows that the spawned object did not join the scene being unloaded.
  EXPECT_TRUE(level->RootObjects().empty());
  // It belongs to a loaded scene now, so that scene's unload takes it along.
  scenes.UnloadSceneAsync("Boot");
  h.Step();
  EXPECT_FALSE(spawned);
}

// Reports its own destruction.
struct Mourned : engine::Component {
  bool* destroyed = nullptr;
  void OnDestroyed() override { *destroyed = true; }
};
// At shutdown leaves an object behind that reports when it goes.
struct LastWord : engine::Component {
  bool* destroyed = nullptr;
  void OnDestroyed() override { GameObject::Create("last")->AddComponent<Mourned>()->destroyed = destroyed; }
};

TEST(SceneManager, AnObjectMadeWhileTheApplicationShutsDownIsDestroyedToo) {
  // Declared outside the block so that it outlives the harness, during whose teardown the flag is
  // written.
  bool destroyed = false;
  {
    engine::testing::Harness h;
    RegisterScenes(h.App().Scenes());
    // Level is the only scene the test loads, so an object made while it goes needs a scene opened
    // on demand, and shutdown has to empty that one too.
    h.App().Scenes().LoadScene("Level")->RootObjects()[0]->AddComponent<LastWord>()->destroyed = &destroyed;
  }
  EXPECT_TRUE(destroyed);
}

TEST(SceneManager, UnknownSceneIsLogged) {
  engine::testing::Harness h;
  EXPECT_EQ(h.App().Scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(h.Logs().Contains(engine::LogLevel::Error, "Nowhere"));
}

struct Health : engine::Component {};
// Has no engine base class, so a Ref to it looks for the Object behind the pointer with
// dynamic_cast; the virtual functions make that cast possible.
struct IDamageable {
  virtual ~IDamageable() = default;
  virtual int Hits() const = 0;
};
struct Target : engine::Component, IDamageable {
  int Hits() const override { return 3; }
};

TEST(Template, InstantiateAndComponentLookups) {
  engine::testing::Harness h;
  auto* asset = engine::TemplateAsset::Register("test/enemy", [](GameObject* parent) {
    auto* root = GameObject::Create("enemy", parent);
    root->AddComponent<Marker>()->value = 7;
    auto* body = GameObject::Create("body", root);
    body->AddComponent<Target>();
    auto* hidden = GameObject::Create("hidden", root);
    // Lets the lookups below tell the two search modes apart: Health is found only when inactive
    // objects are included.
    hidden->SetActive(false);
    hidden->AddComponent<Health>();
    return root;
  });
  EXPECT_EQ(engine::TemplateAsset::Find("test/enemy"), asset);
  engine::Template<Marker> typed(asset);
  auto* holder = GameObject::Create("holder");
  Marker* a = typed.Instantiate(holder);
  Marker* b = typed.Instantiate(holder);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->valueAtCreation, 7);
  // Checks both the parent and the order: the first copy made is the holder's first child.
  EXPECT_EQ(&a->GetGameObject().GetTransform(), holder->GetTransform().GetChild(0));

  GameObject& enemy = a->GetGameObject();
  EXPECT_NE(enemy.GetComponentInChildren<IDamageable>(), nullptr);
  EXPECT_EQ(enemy.GetComponentInChildren<IDamageable>()->Hits(), 3);
  EXPECT_EQ(enemy.GetComponentInChildren<Health>(), nullptr);
  EXPECT_NE(enemy.GetComponentInChildren<Health>(true), nullptr);
  GameObject* body = enemy.FindChild("body");
  EXPECT_EQ(body->GetComponentInParent<Marker>(), a);
  enemy.SetActive(false);
  // The marker sits on the root, which is now inactive, so the upward search skips it unless told
  // to include inactive objects.
  EXPECT_EQ(body->GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(body->GetComponentInParent<Marker>(true), a);
  // The first copy is inactive by now, so the search passes over it and returns the second.
  EXPECT_EQ(engine::FindFirstObjectByType<Marker>(), b);
}

TEST(Ref, ReadsEmptyOnceItsTargetIsDestroyedAlsoThroughAnInterface) {
  engine::testing::Harness h;
  auto* target = GameObject::Create("t")->AddComponent<Target>();
  engine::Ref<Target> direct = target;
  engine::Ref<IDamageable> viaInterface = static_cast<IDamageable*>(target);
  engine::Ref<GameObject> object = &target->GetGameObject();
  EXPECT_TRUE(direct && viaInterface && object);
  EXPECT_EQ(viaInterface->Hits(), 3);
  // No frame is stepped before the checks, so the handles must read empty as soon as Destroy
  // returns.
  engine::Destroy(&target->GetGameObject());
  EXPECT_FALSE(direct);
  EXPECT_FALSE(viaInterface);
  EXPECT_TRUE(object == nullptr);
  // A plain implementation of an interface (no engine object) stays set.
  struct Plain : IDamageable {
    int Hits() const override { return 1; }
  } plain;
  engine::Ref<IDamageable> plainRef = &plain;
  EXPECT_TRUE(plainRef);
}

}  // namespace

namespace {

TEST(Application, RunReadsTheInjectedClockUntilQuit) {
  engine::testing::Harness h;
  double fakeNow = 0;
  // Each reading moves the clock on by 0.02, so the run's timing does not depend on the machine.
  h.App().SetClock([&] { return fakeNow += 0.02; });
  struct Quitter : engine::Component {
    void OnUpdate() override {
      if (engine::Time::FrameCount() == 5) engine::Application::Current().Quit();
    }
  };
  engine::GameObject::Create("q")->AddComponent<Quitter>();
  h.App().Run();
  EXPECT_EQ(engine::Time::FrameCount(), 5);
  // Five frames at 0.02 come to 0.1, one clock advance for each counted frame.
  EXPECT_NEAR(engine::Time::Now(), 5 * 0.02, 1e-9);
}

}  // namespace
