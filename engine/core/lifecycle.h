#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// The object bookkeeping of one application: live components, pending callbacks and destruction.
struct World {
  uint64_t nextCreationSeq = 1;
  int buildDepth = 0;
  std::vector<Component*> pendingReconcile;
  // Components that are active and enabled; slots of those that stopped are nullptr until compacted.
  std::vector<Component*> live;
  bool liveDirty = false;
  std::vector<GameObject*> destroyObjects;
  std::vector<Component*> destroyComponents;
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  // Destructions under way, and the work that waits for the outermost one to be done.
  int destroyDepth = 0;
  std::vector<std::function<void()>> afterDestruction;
};

// The lifecycle rules, in one place. See component.h for the rules as the game sees them.
struct Lifecycle {
  static World& CurrentWorld();

  // Brings a component's callbacks in line with its state now, or at the end of the build under way.
  static void RequestReconcile(Component& c);
  static void Reconcile(Component& c);
  static void FlushBuild();

  // Recomputes active-in-hierarchy below `root` (inclusive) and reconciles what changed.
  static void RefreshActivity(GameObject& root);

  // Moves a root object (with its subtree) into another scene's roots.
  static void MoveRootToScene(GameObject& root, Scene& scene);

  static void QueueDestroy(GameObject& object);
  static void QueueDestroy(Component& component);
  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);
  // Carries out the destruction asked for so far (and any that its callbacks ask for).
  static void FlushDestroy();
  static void FreeDead();
  // Runs `work` once the destruction under way is done (at once when none is), so that what it wakes
  // sees whole objects, not half-destroyed ones.
  static void AfterDestruction(std::function<void()> work);

  // The live components in callback order (by execution order, then creation order).
  static const std::vector<Component*>& LiveSnapshot();
  static void RunStartAndUpdate();
  static void RunAfterUpdate();

 private:
  static void AddLive(Component& c);
  static void RemoveLive(Component& c);
  static void CallCreated(Component& c);
  static void CallActivated(Component& c);
  static void CallDeactivated(Component& c);
  static void CallDestroyed(Component& c);
};

}  // namespace engine
