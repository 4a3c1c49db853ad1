#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;

// A mesh deformed by a skeleton: it is bound to a root bone and to one transform per bone, in the
// order of the mesh's bone weights. Bones that are destroyed read as none.
class SkinnedMeshRenderer : public Component {
 public:
  Transform* RootBone() const { return rootBone_.Get(); }
  void SetRootBone(Transform* bone) { rootBone_ = bone; }

  // The bound bones in order (none where a bone is missing or destroyed).
  std::vector<Transform*> Bones() const;
  void SetBones(const std::vector<Transform*>& bones);
  int BoneCount() const { return static_cast<int>(bones_.size()); }

  // Each bone's pose relative to the root bone (the root's world-to-local times the bone's
  // local-to-world), identity for a missing bone; the skinning matrices of the current pose.
  std::vector<glm::mat4> BoneMatrices() const;

 private:
  Ref<Transform> rootBone_;
  std::vector<Ref<Transform>> bones_;
};

}  // namespace engine
