/*
 * Binds a skinned mesh to the bones of the rig it hangs in. Activation builds an inactive copy of
 * the template to read its bones from; SetBones then searches for each bone's name under the
 * object's parent and gives the matches to the own mesh.
 */
#include "kit/ui/skinned_mesh_utils.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "kit/util/utils.h"

namespace Tessmor::Brackenkit {

engine::SkinnedMeshRenderer* SkinnedMeshUtils::SkinnedMeshRenderer() {
  if (!smr) smr = GetGameObject().GetComponent<engine::SkinnedMeshRenderer>();
  return smr.Get();
}

engine::SkinnedMeshRenderer* SkinnedMeshUtils::TemplateMesh() {
  if (!prefab) return nullptr;
  if (!templateCopy) {
    // Built under an inactive holder, the copy runs none of its callbacks.
    auto* holder = engine::GameObject::Create(prefab.Asset()->Name() + " (bones)");
    holder->SetActive(false);
    prefab.Asset()->Instantiate(holder);
    templateCopy = holder;
  }
  return templateCopy->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
}

void SkinnedMeshUtils::OnActivated() {
  if (!prefab) return;
  originalSmr = TemplateMesh();
  SetBones();
}

void SkinnedMeshUtils::OnDestroyed() {
  // The holder was created without a parent, so it does not go away with this object's hierarchy
  // and is destroyed here.
  if (templateCopy) engine::Destroy(templateCopy.Get());
}

void SkinnedMeshUtils::SetBones() {
  if (!originalSmr) originalSmr = TemplateMesh();
  engine::SkinnedMeshRenderer* own = SkinnedMeshRenderer();
  engine::SkinnedMeshRenderer* original = originalSmr.Get();
  // If either mesh is missing, the current binding stays as it is.
  if (!own || !original) return;
  engine::Transform* parent = GetTransform().Parent();
  auto find = [parent](engine::Transform* bone) -> engine::Transform* {
    if (!parent || !bone) return nullptr;
    return Utils::FindChildDeep(*parent, bone->GetGameObject().Name());
  };
  own->SetRootBone(find(original->RootBone()));
  std::vector<engine::Transform*> bones;
  // A bone without a match is pushed as null, not skipped, because skin weights refer to bones by
  // index: Spine and Tail in a rig without Tail give {Spine, null}.
  for (engine::Transform* bone : original->Bones()) bones.push_back(find(bone));
  own->SetBones(bones);
}

}  // namespace Tessmor::Brackenkit
