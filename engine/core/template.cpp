/*
 * Keeps templates in a registry by name and runs their builders inside a build scope.
 */
#include "engine/core/template.h"

#include <map>
#include <memory>

#include "engine/core/transform.h"

namespace engine {
namespace {

// Made on first use, so static initialisers in other source files can register templates whatever
// order they run in.
std::map<std::string, std::unique_ptr<TemplateAsset>>& Registry() {
  static std::map<std::string, std::unique_ptr<TemplateAsset>> registry;
  return registry;
}

}  // namespace

GameObject* TemplateAsset::Instantiate(GameObject* parent) const {
  BuildScope build;
  return builder_ ? builder_(parent) : nullptr;
}

TemplateAsset* TemplateAsset::Register(const std::string& name, Builder builder) {
  auto& slot = Registry()[name];
  if (slot) {
    // Replacing only the builder keeps pointers from earlier registrations valid; their next
    // copies use the new recipe.
    slot->builder_ = std::move(builder);
  } else {
    slot = std::make_unique<TemplateAsset>(name, std::move(builder));
  }
  return slot.get();
}

TemplateAsset* TemplateAsset::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent) {
  return asset.Instantiate(parent);
}

GameObject* Instantiate(const TemplateAsset& asset, Transform* parent) {
  // A null transform means no parent.
  return asset.Instantiate(parent ? &parent->GetGameObject() : nullptr);
}

}  // namespace engine
