/*
 * Decides when component callbacks run and when objects die. Changes to activity arrive through
 * RequestReconcile, which acts at once or, inside a BuildScope, waits for FlushBuild. Reconcile
 * compares a component's flags with its recorded state, and keeps the live list that the per-frame
 * walks copy. Destruction is queued during a frame, carried out by DestroyNow at a flush, and
 * parked in the dead lists until FreeDead. Callbacks may re-enter nearly all of this, so flags are
 * set before the callback runs and shared lists are moved out or copied before they are walked.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scratch_lease.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Marks a destruction under way; when the outermost one ends, the work handed to AfterDestruction runs
// (and whatever that work destroys is done the same way).
class DestroyScope {
 public:
  // The count of exceptions in flight is kept so the destructor can tell whether a new one is
  // leaving this scope.
  DestroyScope() : app_(Application::TryCurrent()), unwinding_(std::uncaught_exceptions()) {
    if (app_) ++app_->GetWorld().destroyDepth;
  }
  // Deferred work may throw, and a destructor would otherwise end the program.
  ~DestroyScope() noexcept(false) {
    if (!app_) return;
    World& world = app_->GetWorld();
    // With nested scopes, only the one that brings the depth to 0 goes on. If an exception is
    // leaving, the work stays queued for a later scope.
    if (--world.destroyDepth > 0 || std::uncaught_exceptions() > unwinding_) return;
    while (!world.afterDestruction.empty()) {
      // Moved out before the walk, because an item may destroy more, and that inner scope drains
      // the same list.
      auto work = std::move(world.afterDestruction);
      world.afterDestruction.clear();
      for (auto& item : work) item();
    }
  }
  DestroyScope(const DestroyScope&) = delete;
  DestroyScope& operator=(const DestroyScope&) = delete;

 private:
  Application* app_;
  int unwinding_;
};

}  // namespace

World& Lifecycle::CurrentWorld() {
  return Application::Current().GetWorld();
}

void Lifecycle::CallCreated(Component& c) {
  c.OnCreated();
}
void Lifecycle::CallActivated(Component& c) {
  c.OnActivated();
}
void Lifecycle::CallDeactivated(Component& c) {
  c.OnDeactivated();
}
void Lifecycle::CallDestroyed(Component& c) {
  c.OnDestroyed();
}

void Lifecycle::RequestReconcile(Component& c) {
  World& world = CurrentWorld();
  if (world.buildDepth > 0) {
    // The flag keeps a component from being queued twice. One disabled and enabled again within a
    // build is reconciled once, on its final state.
    if (!c.pendingReconcile_) {
      c.pendingReconcile_ = true;
      world.pendingReconcile.push_back(&c);
    }
    return;
  }
  Reconcile(c);
}

// The one rule: created once the object is first active in the hierarchy; activated while active and
// enabled; deactivated as soon as either stops.
void Lifecycle::Reconcile(Component& c) {
  if (c.finished_ || c.gameObject_ == nullptr) return;
  GameObject& go = *c.gameObject_;
  if (go.activeInHierarchy_ && !c.created_) {
    // Set before the callback, so a SetEnabled call inside OnCreated cannot start OnCreated again.
    c.created_ = true;
    CallCreated(c);
    // OnCreated may have destroyed its own component.
    if (c.finished_) return;
  }
  // Worked out after OnCreated, so a component that disables itself there is never activated by
  // this call.
  bool shouldBeLive = c.created_ && go.activeInHierarchy_ && c.enabled_ && !c.pendingDestroy_;
  if (shouldBeLive && !c.activated_) {
    // Recorded before the callback. If OnActivated disables the component, the nested call sees it
    // as active and runs OnDeactivated at once.
    c.activated_ = true;
    AddLive(c);
    CallActivated(c);
  } else if (!shouldBeLive && c.activated_) {
    c.activated_ = false;
    RemoveLive(c);
    CallDeactivated(c);
  }
}

void Lifecycle::FlushBuild() {
  World& world = CurrentWorld();
  while (!world.pendingReconcile.empty()) {
    // A callback may open a build of its own, whose end flushes this same list, so the batch is
    // moved out first.
    auto pending = std::move(world.pendingReconcile);
    world.pendingReconcile.clear();
    // Within a build, the same order as the per-frame callbacks: execution order, then creation order.
    std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
      int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
      if (oa != ob) return oa < ob;
      return a->creationSeq_ < b->creationSeq_;
    });
    for (Component* c : pending) {
      // Cleared first, so a callback can queue the component again.
      c->pendingReconcile_ = false;
      Reconcile(*c);
    }
  }
}

void Lifecycle::RefreshActivity(GameObject& root) {
  // First every flag, so that callbacks see the final state of the whole subtree.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A parent is popped before its children are pushed, so its flag is already final here. A root
    // counts as having an active parent.
    bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
    bool now = o->activeSelf_ && parentActive && !o->pendingDestroy_;
    if (now != o->activeInHierarchy_) {
      o->activeInHierarchy_ = now;
      changed.push_back(o);
    }
    const auto& children = o->children_.Items();
    // Pushed in reverse, so that children are popped in sibling order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  // Objects whose flag did not change are left out: a child that was switched off itself gets no
  // callbacks when its parent is.
  for (GameObject* o : changed) {
    for (Component* c : o->AllComponents()) RequestReconcile(*c);
  }
}

void Lifecycle::AddLive(Component& c) {
  World& world = CurrentWorld();
  c.liveIndex_ = static_cast<int>(world.live.size());
  world.live.push_back(&c);
  // Appending breaks the order; the next snapshot sorts the list again.
  world.liveDirty = true;
}

void Lifecycle::RemoveLive(Component& c) {
  World& world = CurrentWorld();
  if (c.liveIndex_ >= 0 && c.liveIndex_ < static_cast<int>(world.live.size()) &&
      world.live[c.liveIndex_] == &c)
    world.live[c.liveIndex_] = nullptr;
  c.liveIndex_ = -1;
  world.liveDirty = true;
}

const std::vector<Component*>& Lifecycle::LiveSnapshot() {
  World& world = CurrentWorld();
  if (world.liveDirty) {
    // Must come before the sort, whose comparison reads through each pointer.
    std::erase(world.live, nullptr);
    std::stable_sort(world.live.begin(), world.live.end(), [](const Component* a, const Component* b) {
      int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
      if (oa != ob) return oa < ob;
      return a->creationSeq_ < b->creationSeq_;
    });
    for (size_t i = 0; i < world.live.size(); ++i) world.live[i]->liveIndex_ = static_cast<int>(i);
    world.liveDirty = false;
  }
  // This is the live list itself. Callers copy it before running callbacks, which can change it.
  return world.live;
}

void Lifecycle::RunStartAndUpdate() {
  // The live list copied for the walk, into a buffer kept across frames.
  const ScratchLease<std::vector<Component*>> lease;
  std::vector<Component*>& snapshot = *lease;
  snapshot = LiveSnapshot();
  // All OnStarted calls come before the first OnUpdate. A component activated during the walk is
  // not in the copy and waits for the next frame; one deactivated meanwhile is skipped. Pointers
  // to destroyed components stay valid, since memory is freed only after the last phase.
  for (Component* c : snapshot) {
    if (c->activated_ && !c->started_) {
      c->started_ = true;
      c->OnStarted();
    }
  }
  for (Component* c : snapshot)
    if (c->activated_ && c->started_) c->OnUpdate();
}

void Lifecycle::RunAfterUpdate() {
  const ScratchLease<std::vector<Component*>> lease;
  std::vector<Component*>& snapshot = *lease;
  snapshot = LiveSnapshot();
  for (Component* c : snapshot)
    if (c->activated_ && c->started_) c->OnAfterUpdate();
}

void Lifecycle::MoveRootToScene(GameObject& root, Scene& scene) {
  if (root.parent_ || root.scene_ == &scene) return;
  // Removal comes first because an object stores a single slot number; PushBack overwrites it, and
  // Remove could then no longer find the object.
  if (root.scene_) root.scene_->roots_.Remove(root);
  scene.roots_.PushBack(root);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = &scene;
    for (GameObject* child : o->children_.Items()) stack.push_back(child);
  }
}

void Lifecycle::QueueDestroy(GameObject& object) {
  if (object.pendingDestroy_ || object.IsDestroyed()) return;
  auto* app = Application::TryCurrent();
  if (!app || !app->InFrame()) {
    DestroyNow(object);
    return;
  }
  // Only the flag is set here. Components stay live until the flush, and a second request returns
  // early above.
  object.pendingDestroy_ = true;
  CurrentWorld().destroyObjects.push_back(&object);
}

void Lifecycle::QueueDestroy(Component& component) {
  if (component.pendingDestroy_ || component.IsDestroyed()) return;
  // An object cannot exist without its transform, so destroying the transform destroys the object.
  if (dynamic_cast<Transform*>(&component)) {
    QueueDestroy(component.GetGameObject());
    return;
  }
  auto* app = Application::TryCurrent();
  if (!app || !app->InFrame()) {
    DestroyNow(component);
    return;
  }
  component.pendingDestroy_ = true;
  CurrentWorld().destroyComponents.push_back(&component);
}

void Lifecycle::DestroyNow(GameObject& object) {
  // When a parent and its child are both queued, destroying the parent takes the child too, and
  // the child's own entry ends here.
  if (object.IsDestroyed()) return;
  DestroyScope scope;
  object.pendingDestroy_ = true;
  // Collect the subtree, parents before children.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    const auto& children = o->children_.Items();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  // The whole subtree reads as inactive before the first callback runs.
  for (GameObject* o : subtree) {
    o->pendingDestroy_ = true;
    o->activeInHierarchy_ = false;
  }
  // Each OnDeactivated in the subtree runs before the first OnDestroyed, parents before children,
  // so OnDestroyed finds the whole subtree switched off.
  for (GameObject* o : subtree)
    for (Component* c : o->AllComponents()) {
      // Stops Reconcile from activating the component again if a callback changes its flags.
      c->pendingDestroy_ = true;
      if (c->activated_) {
        c->activated_ = false;
        RemoveLive(*c);
        CallDeactivated(*c);
      }
    }
  for (GameObject* o : subtree)
    for (Component* c : o->AllComponents()) {
      if (c->finished_) continue;
      c->finished_ = true;
      // A component whose object was never active had no OnCreated, so it gets no OnDestroyed.
      if (c->created_) CallDestroyed(*c);
    }
  auto* app = Application::TryCurrent();
  // Marked only after all callbacks are done; listeners hear of an object's components before the
  // object.
  for (GameObject* o : subtree) {
    for (Component* c : o->AllComponents()) {
      c->MarkDestroyed();
      if (app) app->NotifyDestroyed(*c);
    }
    o->MarkDestroyed();
    if (app) app->NotifyDestroyed(*o);
  }
  // Detach from the parent or the scene, then hand the memory to the end of the frame.
  std::unique_ptr<GameObject> owned(&object);
  if (object.parent_) {
    object.parent_->children_.Remove(object);
    object.parent_ = nullptr;
  } else if (object.scene_) {
    object.scene_->roots_.Remove(object);
  }
  if (app) {
    app->GetWorld().deadObjects.push_back(std::move(owned));
  }
  // Without an application there is no frame end: the object is freed here.
}

void Lifecycle::DestroyNow(Component& component) {
  if (component.IsDestroyed()) return;
  DestroyScope scope;
  component.pendingDestroy_ = true;
  if (component.activated_) {
    component.activated_ = false;
    RemoveLive(component);
    CallDeactivated(component);
  }
  if (!component.finished_) {
    component.finished_ = true;
    if (component.created_) CallDestroyed(component);
  }
  component.MarkDestroyed();
  auto* app = Application::TryCurrent();
  if (app) app->NotifyDestroyed(component);
  GameObject& go = component.GetGameObject();
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const auto& owned) { return owned.get() == &component; });
  if (it != go.components_.end()) {
    // Ownership moves out before the erase, which would otherwise free a component that may still
    // be running one of its own methods.
    std::unique_ptr<Component> owned = std::move(*it);
    go.components_.erase(it);
    if (app) app->GetWorld().deadComponents.push_back(std::move(owned));
  }
}

void Lifecycle::FlushDestroy() {
  World& world = CurrentWorld();
  // Callbacks may queue more, so rounds repeat until both lists are empty. The scope closes within
  // the round, so whatever its deferred work queues is picked up by the next test.
  while (!world.destroyObjects.empty() || !world.destroyComponents.empty()) {
    DestroyScope scope;
    auto components = std::move(world.destroyComponents);
    world.destroyComponents.clear();
    // Components go first; one whose object is also queued has left that object by the time it is
    // destroyed.
    for (Component* c : components) DestroyNow(*c);
    auto objects = std::move(world.destroyObjects);
    world.destroyObjects.clear();
    for (GameObject* o : objects) DestroyNow(*o);
  }
}

void Lifecycle::AfterDestruction(std::function<void()> work) {
  auto* app = Application::TryCurrent();
  // With no destruction under way there is nothing to wait for, so the work runs before this
  // returns.
  if (!app || app->GetWorld().destroyDepth == 0) {
    work();
    return;
  }
  app->GetWorld().afterDestruction.push_back(std::move(work));
}

void Lifecycle::FreeDead() {
  World& world = CurrentWorld();
  // Freeing can run destructors that queue nothing new, but move out first all the same.
  auto objects = std::move(world.deadObjects);
  // Locals die in reverse order, so separately destroyed components are freed before the objects
  // in this batch.
  auto components = std::move(world.deadComponents);
  world.deadObjects.clear();
  world.deadComponents.clear();
}

BuildScope::BuildScope() {
  ++Lifecycle::CurrentWorld().buildDepth;
}

BuildScope::~BuildScope() {
  World& world = Lifecycle::CurrentWorld();
  // An inner scope going from 2 to 1 flushes nothing. At 0 the build counts as over, so requests
  // made by callbacks during the flush are handled at once.
  if (--world.buildDepth == 0) Lifecycle::FlushBuild();
}

}  // namespace engine
