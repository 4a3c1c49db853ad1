#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

// An authored recipe that builds a fresh object hierarchy. Each has an instance id of its own, which
// pools use as their key. Templates are registered by name and live for the whole run.
class TemplateAsset final : public Object {
 public:
  using Builder = std::function<GameObject*(GameObject* parent)>;

  TemplateAsset(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& Name() const { return name_; }
  // Builds one copy under `parent` (or as a root of the active scene) inside a build, so its
  // created callbacks run after the whole hierarchy exists.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

  // Registers a template under a unique name; a second registration under the same name replaces the
  // builder and keeps the template (and its id).
  static TemplateAsset* Register(const std::string& name, Builder builder);
  // A registered template, or nullptr.
  static TemplateAsset* Find(const std::string& name);

 private:
  std::string name_;
  Builder builder_;
};

GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent = nullptr);
GameObject* Instantiate(const TemplateAsset& asset, Transform* parent);

// A template whose root carries a T; instantiating returns that component.
template <class T>
class Template {
 public:
  Template() = default;
  Template(const TemplateAsset* asset) : asset_(asset) {}

  const TemplateAsset* Asset() const { return asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  bool operator==(const Template&) const = default;

  // Builds a copy and returns its root's T (nullptr when the root has none).
  T* Instantiate(GameObject* parent = nullptr) const {
    if (!asset_) return nullptr;
    GameObject* root = asset_->Instantiate(parent);
    return root ? root->GetComponent<T>() : nullptr;
  }

 private:
  const TemplateAsset* asset_ = nullptr;
};

// While one lives, created and activated callbacks wait; they run in creation order when the
// outermost build ends.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
