/*
 * Runs the item spawner in a small scene with a real pool and sound manager and checks where the
 * items land, that they end switched off and how many arrival sounds are handed out. The sound
 * template carries a recording component that writes to a list owned by the fixture, through a
 * static pointer set and cleared around each test. Frames last 0.02 s, so flights of 0.8 to 1.0 s
 * take about 40 to 50 frames.
 */
#include "kit/ui/ui_item_spawner.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

engine::Template<engine::RectTransform> CoinTemplate() {
  // Registered on the first call and reused by later ones, so the name is registered once per
  // process.
  static engine::TemplateAsset* asset =
      engine::TemplateAsset::Register("ItemSpawnerTest.Coin", [](engine::GameObject* parent) {
        return &testing::MakeRect(parent, "Coin", {0.0f, 0.0f}, {20.0f, 20.0f})->GetGameObject();
      });
  return asset;
}

// Records every copy of the arrival sound as it is handed out.
struct ArrivalLog : engine::Component {
  // Copies are built from a template, where a test can't pass them a list, so they find it through
  // this static. While it is null nothing is recorded.
  static inline std::vector<SoundController*>* copies = nullptr;
  void OnActivated() override {
    if (copies) copies->push_back(GetGameObject().GetComponent<SoundController>());
  }
};

engine::Template<SoundController> ArrivalSound() {
  static engine::TemplateAsset* asset =
      engine::TemplateAsset::Register("ItemSpawnerTest.Arrival", [](engine::GameObject* parent) {
        engine::GameObject* object =
            testing::SoundTemplate("ItemSpawnerTest.Clip").Asset()->Instantiate(parent);
        // Added once the sound object is complete, so the component finds the SoundController
        // beside it.
        object->AddComponent<ArrivalLog>();
        return object;
      });
  return asset;
}

class UiItemSpawnerTest : public ::testing::Test {
 protected:
  UiItemSpawnerTest() {
    ArrivalLog::copies = &copies;
    sounds = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // The spawner fetches the sound manager when it is activated, so this has to come before the
    // spawner is added.
    ServiceLocator::RegisterService(sounds);
    canvas = testing::MakeCanvas("Canvas");
    camera = testing::MakeCamera("Camera", {0.0f, 0.0f, -10.0f});
    canvas.helper->camera = camera;
    pool = engine::GameObject::Create("Pool")->AddComponent<PoolManager>();
    auto* area = testing::MakeStretched(canvas.object, "Spawner");
    spawner = area->GetGameObject().AddComponent<UiItemSpawner>();
    spawner->poolManager = pool;
    target = testing::MakeRect(canvas.object, "Target", {900.0f, 1700.0f}, {50.0f, 50.0f});
  }
  ~UiItemSpawnerTest() override {
    // Runs before the members are destroyed, so a copy activated during teardown can't write to a
    // list that is gone.
    ArrivalLog::copies = nullptr;
    ServiceLocator::Clear();
  }

  // Spawned items become children of the spawner; the name tells them from other children.
  std::vector<engine::RectTransform*> Items() const {
    std::vector<engine::RectTransform*> items;
    for (engine::GameObject* child : spawner->GetGameObject().Children())
      if (child->Name() == "Coin") items.push_back(child->GetRectTransform());
    return items;
  }

  engine::testing::Harness harness{{.delta = 0.02}};
  std::vector<SoundController*> copies;
  SoundManager* sounds = nullptr;
  testing::TestCanvas canvas;
  engine::Camera* camera = nullptr;
  PoolManager* pool = nullptr;
  UiItemSpawner* spawner = nullptr;
  engine::RectTransform* target = nullptr;
};

TEST_F(UiItemSpawnerTest, EveryItemPlaysTheSoundOnArrivalAndEndsDeactivated) {
  // Taken before the spawn, since the flight is aimed at where the target stands at that moment.
  const glm::vec3 aim = target->Position();
  spawner->SpawnItems(CoinTemplate(), 3, {0.0f, 0.0f, 0.0f}, target, ArrivalSound());
  std::vector<engine::RectTransform*> items = Items();
  ASSERT_EQ(items.size(), 3u);
  for (auto* item : items) EXPECT_TRUE(item->GetGameObject().ActiveSelf());
  // Where the target goes after the spawn does not matter.
  target->SetAnchoredPosition({100.0f, 100.0f});
  // 10 frames are 0.2 s, still within the 0.3 s burst, so no item can have arrived.
  harness.StepFrames(10);
  EXPECT_TRUE(copies.empty());
  // Each item is seen where it landed in the frame it is deactivated, before its pool takes it back.
  std::vector<glm::vec3> landed(3);
  std::vector<bool> seen(3, false);
  // The condition also records: it notes an item's position the first time it is found inactive.
  // The limit of 100 frames is 2 s, twice the longest flight.
  harness.RunUntil(
      [&] {
        for (size_t i = 0; i < 3; ++i)
          if (!seen[i] && !items[i]->GetGameObject().ActiveSelf()) {
            seen[i] = true;
            landed[i] = items[i]->Position();
          }
        return copies.size() == 3;
      },
      100);
  ASSERT_EQ(copies.size(), 3u);
  for (SoundController* copy : copies) EXPECT_GT(copy->StartTime(), 0.0);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(items[i]->GetGameObject().ActiveSelf());
    EXPECT_LT(glm::distance(landed[i], aim), 1e-3f);
  }
}

TEST_F(UiItemSpawnerTest, WithoutASoundNothingPlays) {
  spawner->SpawnItems(CoinTemplate(), 2, {0.0f, 0.0f, 0.0f}, target);
  // 60 frames are 1.2 s, past the latest landing at 1.0 s.
  harness.StepFrames(60);
  EXPECT_TRUE(copies.empty());
  for (auto* item : Items()) EXPECT_FALSE(item->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Tessmor::Brackenkit
