/*
 * Takes one object through the harness from creation to destruction, with a coroutine waiting on a
 * delay in between.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/tasks/awaitables.h"
#include "engine/testing/harness.h"

namespace {

struct Probe : engine::Component {
  std::vector<std::string>* log;
  void OnCreated() override { log->push_back("created"); }
  void OnActivated() override { log->push_back("activated"); }
  void OnStarted() override { log->push_back("started"); }
  void OnUpdate() override { log->push_back("update"); }
  void OnDestroyed() override { log->push_back("destroyed"); }
  engine::Task<int> Wait() {
    co_await engine::Delay(0.15);
    co_return 7;
  }
};

TEST(Smoke, ObjectAndTask) {
  engine::testing::Harness h;
  std::vector<std::string> log;
  engine::GameObject* go;
  Probe* probe;
  {
    // The log pointer has no initial value and OnCreated writes through it, so the scope must hold
    // callbacks back until it is set.
    engine::BuildScope build;
    go = engine::GameObject::Create("a");
    probe = go->AddComponent<Probe>();
    probe->log = &log;
  }
  auto task = probe->Wait();
  int frames = 0;
  while (!task.IsDone()) {
    h.Step();
    ++frames;
  }
  // The exact count ties the 0.15 delay to the length of the harness's frames.
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(task.Result(), 7);
  engine::Destroy(go);
  EXPECT_TRUE(go->IsDestroyed());
}

}  // namespace
