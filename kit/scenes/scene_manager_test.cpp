/*
 * Runs the scene helper against a test harness with two registered scenes. The first test follows
 * one load, a second load, a switch of the active scene and an unload; the second checks that a
 * duplicate helper goes away. Loads take frames, so the tests step the harness until the task
 * reports done.
 */
#include "kit/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/harness.h"

namespace Tessmor::Brackenkit {
namespace {

class KitSceneManagerTest : public ::testing::Test {
 protected:
  KitSceneManagerTest() {
    scenes().Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    scenes().Register("Level", [](engine::Scene&) { engine::GameObject::Create("LevelRoot"); });
  }
  engine::SceneManager& scenes() { return harness.App().Scenes(); }
  engine::testing::Harness harness;
};

TEST_F(KitSceneManagerTest, LoadsAdditivelyLogsAndUnloads) {
  auto load = SceneManager::LoadScene("Menu");
  EXPECT_FALSE(load.IsDone());
  // The limit of 20 frames turns a load that never finishes into a failure instead of a hang.
  ASSERT_TRUE(harness.RunUntil([&] { return load.IsDone(); }, 20));
  EXPECT_TRUE(load.Succeeded());
  EXPECT_TRUE(scenes().IsLoaded("Menu"));
  // Comparing the whole list also proves that nothing else was logged at this level.
  EXPECT_EQ(harness.Logs().Messages(engine::LogLevel::Info), std::vector<std::string>{"Scene Loaded: Menu"});
  // The helper made for the load survives scene loads.
  ASSERT_NE(engine::FindFirstObjectByType<SceneManager>(), nullptr);
  EXPECT_EQ(engine::FindFirstObjectByType<SceneManager>()->GetGameObject().GetScene(),
            scenes().PersistentScene());

  auto level = SceneManager::LoadScene("Level");
  ASSERT_TRUE(harness.RunUntil([&] { return level.IsDone(); }, 20));
  SceneManager::SetActiveScene("Level");
  EXPECT_EQ(scenes().GetActiveScene()->Name(), "Level");
  SceneManager::SetActiveScene("Nowhere");
  EXPECT_EQ(scenes().GetActiveScene()->Name(), "Level");
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "Nowhere"));

  auto unload = SceneManager::UnloadScene("Menu");
  ASSERT_TRUE(harness.RunUntil([&] { return unload.IsDone(); }, 20));
  EXPECT_FALSE(scenes().IsLoaded("Menu"));
  // No frame runs between the call and the check, so the task must end before its first wait.
  EXPECT_TRUE(SceneManager::UnloadScene("Menu").IsDone());  // not loaded: ends at once
  EXPECT_TRUE(SceneManager::LoadScene("Unknown").IsDone());
}

TEST_F(KitSceneManagerTest, ASecondHelperDestroysItself) {
  // Held as references, not raw pointers, so that a destroyed helper can be seen as empty below.
  engine::Ref<SceneManager> first = engine::GameObject::Create("First")->AddComponent<SceneManager>();
  engine::Ref<SceneManager> second = engine::GameObject::Create("Second")->AddComponent<SceneManager>();
  harness.Step();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  // This load goes through the surviving first helper.
  auto load = SceneManager::LoadScene("Menu");
  ASSERT_TRUE(harness.RunUntil([&] { return load.IsDone(); }, 20));
  // One helper, so one log line per load.
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Info), 1u);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
