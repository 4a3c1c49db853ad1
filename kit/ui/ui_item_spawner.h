#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Tessmor::Brackenkit {

class CanvasHelper;
class PoolManager;
class SoundController;
class SoundManager;

// Bursts pooled UI items out from a world position and flies them to a target rectangle, with an
// optional sound as each one arrives. Items go back to their pool when they land.
class UiItemSpawner : public engine::Component {
 public:
  // Pool of the items.
  engine::Ref<PoolManager> poolManager;

  // Flies `count` items: each bursts 100 … 200 canvas units out from where `worldPosition` lies on
  // the canvas over 0.3 s, waits up to 0.2 s and flies to where `target` is now over 0.5 s; on arrival
  // it plays a pooled copy of `completedSound` (when given) and is deactivated.
  void SpawnItems(engine::Template<engine::RectTransform> prefab, int count, glm::vec3 worldPosition,
                  engine::RectTransform* target, engine::Template<SoundController> completedSound = {});
  // Ten test items from the test start point to the test target, without a sound.
  void SpawnItemsTest();

  // Authored test inputs.
  engine::Template<engine::RectTransform> _testItem;
  engine::Ref<engine::Transform> _testStartPoint;
  engine::Ref<engine::RectTransform> _testTarget;

 protected:
  void OnActivated() override;

 private:
  engine::Ref<CanvasHelper> _ch;
  engine::Ref<SoundManager> soundManager;
};

}  // namespace Tessmor::Brackenkit
