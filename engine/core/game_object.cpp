/*
 * Builds scene objects, owns their components and children, and passes activity changes and
 * destruction on to Lifecycle. Create links an object into its parent or scene before adding
 * components, because Attach may run their callbacks at once. The free functions at the end accept
 * null and do nothing with it.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/application.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
std::atomic<int64_t> g_liveGameObjects{0};
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  ++g_liveGameObjects;
}

int64_t GameObject::LiveCount() {
  return g_liveGameObjects.load();
}

GameObject::~GameObject() {
  // Destruction detaches only the top object of a subtree. Its descendants stay in their parents'
  // lists, and this recursion frees them.
  --g_liveGameObjects;
  // Children belong to their parent; by now all of them have been through destruction.
  for (GameObject* child : children_.Items()) delete child;
}

GameObject* GameObject::Create(std::string name, GameObject* parent, bool rect) {
  // Its subtree is already on the way out: a child added now would be freed with it, never destroyed.
  if (parent && (parent->pendingDestroy_ || parent->IsDestroyed())) {
    Log::Warning("Cannot create {0} under {1} while it is being destroyed", name, parent->Name());
    return nullptr;
  }
  auto* object = new GameObject(std::move(name));
  if (parent) {
    // Parent, scene and active flag are set before the transform is added, so its OnCreated finds
    // the object in place.
    object->parent_ = parent;
    object->scene_ = parent->scene_;
    parent->children_.PushBack(*object);
    object->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    Scene& scene = Application::Current().Scenes().SceneForNewObjects();
    object->scene_ = &scene;
    scene.roots_.PushBack(*object);
    object->activeInHierarchy_ = true;
  }
  if (rect) {
    // The transform is the first component added, so it has the lowest creation number on the
    // object.
    object->transform_ = object->AddComponent<RectTransform>();
  } else {
    object->transform_ = object->AddComponent<Transform>();
  }
  return object;
}

RectTransform* GameObject::GetRectTransform() const {
  // Gives nullptr for a plain transform, and also while the transform is still being attached.
  return dynamic_cast<RectTransform*>(transform_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  // The growing number breaks ties between components with equal execution order.
  c.creationSeq_ = Lifecycle::CurrentWorld().nextCreationSeq++;
  // Stored before the reconcile, so OnCreated can already find the component through GetComponent.
  components_.push_back(std::move(component));
  Lifecycle::RequestReconcile(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  activeSelf_ = active;
  // With an inactive ancestor, only activeSelf_ changes and no callback runs; the stored flag
  // counts once the ancestor becomes active.
  Lifecycle::RefreshActivity(*this);
}

std::vector<Component*> GameObject::AllComponents() const {
  // A copy, so callers can run callbacks that add or remove components while they walk it.
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* child : children_.Items())
    if (child->name_ == name) return child;
  return nullptr;
}

void Destroy(GameObject* object) {
  if (object) Lifecycle::QueueDestroy(*object);
}

void Destroy(Component* component) {
  if (component) Lifecycle::QueueDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
  if (object) Lifecycle::DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  // Only roots live in a scene's root list: a child is first taken out of its parent, world pose kept.
  GameObject* root = object;
  Scene* target = Application::Current().Scenes().PersistentScene();
  root->GetTransform().SetParent(nullptr, true);
  // Does nothing if the root is already in the persistent scene, so repeated calls are harmless.
  Lifecycle::MoveRootToScene(*root, *target);
}

}  // namespace engine
