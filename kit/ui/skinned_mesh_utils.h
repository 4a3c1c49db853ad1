#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/world/skinned_mesh_renderer.h"

namespace Tessmor::Brackenkit {

// Binds the skinned mesh on its object to the skeleton around it: the bones of a template's skinned
// mesh are looked up by name among the descendants of the object's parent.
class SkinnedMeshUtils : public engine::Component {
 public:
  // The template whose root carries the skinned mesh to copy the binding from.
  engine::Template<engine::SkinnedMeshRenderer> prefab;

  // The skinned mesh of its own object, looked up again whenever the cache is empty or destroyed.
  engine::SkinnedMeshRenderer* SkinnedMeshRenderer();
  // Binds the own skinned mesh's root bone and bones to the same-named descendants of the parent;
  // a bone without a namesake stays empty.
  void SetBones();

 protected:
  void OnActivated() override;
  void OnDestroyed() override;

 private:
  // The template's skinned mesh, on a copy built once, kept inactive.
  engine::SkinnedMeshRenderer* TemplateMesh();

  engine::Ref<engine::SkinnedMeshRenderer> smr;
  engine::Ref<engine::SkinnedMeshRenderer> originalSmr;
  engine::Ref<engine::GameObject> templateCopy;
};

}  // namespace Tessmor::Brackenkit
