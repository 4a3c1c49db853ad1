/*
 * Stores bones as weak references and turns them into matrices in the root bone's space, one entry
 * for each bone slot.
 */
#include "engine/world/skinned_mesh_renderer.h"

#include "engine/core/transform.h"

namespace engine {

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
  std::vector<Transform*> bones;
  bones.reserve(bones_.size());
  for (const Ref<Transform>& bone : bones_) bones.push_back(bone.Get());
  return bones;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  bones_.assign(bones.begin(), bones.end());
}

std::vector<glm::mat4> SkinnedMeshRenderer::BoneMatrices() const {
  // Without a root bone the matrices are plain local-to-world ones.
  glm::mat4 toRoot = rootBone_ ? rootBone_->WorldToLocalMatrix() : glm::mat4(1.0f);
  std::vector<glm::mat4> matrices;
  matrices.reserve(bones_.size());
  // A missing bone still pushes an entry, so matrix i keeps belonging to bone i.
  for (const Ref<Transform>& bone : bones_)
    matrices.push_back(bone ? toRoot * bone->LocalToWorldMatrix() : glm::mat4(1.0f));
  return matrices;
}

}  // namespace engine
