#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/child_list.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Transform;
class RectTransform;

// A scene object: a name, an own active flag, a place in the hierarchy of its scene, a transform and
// components.
class GameObject final : public Object {
 public:
  // Creates an active object under `parent` (world pose kept at identity), or as a root of the active
  // scene when `parent` is nullptr. `rect` gives it a RectTransform instead of a plain Transform. A
  // parent that is being destroyed takes no new children: that is refused (logged) with nullptr.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr, bool rect = false);
  // Shorthand for an object with a RectTransform.
  static GameObject* CreateUi(std::string name, GameObject* parent = nullptr) {
    return Create(std::move(name), parent, true);
  }

  ~GameObject() override;

  // Scene objects in memory now: made and not yet freed (a destroyed one counts until the end of its
  // frame frees it). Soak runs compare it between visits of the same screen.
  static int64_t LiveCount();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  RectTransform* GetRectTransform() const;

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_.Items(); }
  Scene* GetScene() const { return scene_; }

  // Adds a component. Its OnCreated runs at once when the object is active and no build is under way.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  // The first component that is a T (a class or an interface), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // Calls `f` with each component that is a T, in order, without making a list (for per-frame walks);
  // a component added meanwhile is met as well.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* t = dynamic_cast<T*>(components_[i].get())) f(*t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The first T on this object or an ancestor; inactive objects are searched only when asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (includeInactive || o->activeInHierarchy_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // The first T on this object or a descendant, depth first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_.Items())
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  // Every component, in the order they were added.
  std::vector<Component*> AllComponents() const;

  // A child by name, direct children only.
  GameObject* FindChild(const std::string& name) const;

 private:
  friend class Transform;
  friend class Scene;
  friend class ChildList;
  friend class SceneManager;
  friend struct Lifecycle;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_.Items()) child->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  ChildList children_;
  // Where the object sits in its parent's children or its scene's roots (kept by the ChildList).
  int siblingSlot_ = -1;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
};

// Destroys an object (with its children) or a component at the end of the current frame phase; when no
// frame is running it happens at once. Callbacks run then, and the target reads as destroyed from then
// on; its memory is freed at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once, whatever the phase.
void DestroyImmediate(GameObject* object);

// Keeps an object (with its children) alive across scene loads and unloads. A child is first made a
// root, keeping its world pose.
void DontDestroyOnLoad(GameObject* object);

// The first active and enabled component of type T among the loaded scenes, or nullptr.
template <class T>
T* FindFirstObjectByType();

}  // namespace engine

#include "engine/core/find.inl"
