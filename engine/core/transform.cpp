/*
 * Computes world poses on demand and edits an object's place in the hierarchy. A transform stores
 * local values only: the world getters climb through Parent() on each call, and the world setters
 * turn their argument into local values through the parent. Nothing is cached, so a change to a
 * parent shows in its descendants at the next read. The parent link, child list and scene roots
 * live in GameObject and Scene, and SetParent has to change them in step.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/child_list.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Brings an angle into 0 up to 360. fmod keeps the sign, so -10 stays -10 and becomes 350.
// Rounding noise such as -0.00001 would end just below 360 and is snapped to 0.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 359.9999f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // A quaternion product acts from right to left, so z turns first. EulerFromQuat relies on this
  // same order.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(glm::quat rotation) {
  // mat3_cast yields a pure rotation only for a unit quaternion, hence the normalisation.
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[col][row]; for R = Ry * Rx * Rz the element at row 1, column 2 is -sin(x).
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // asin covers -90 to 90 degrees only. A stored x of 350 gives -10 and wraps back to 350, but an
  // x of 100 returns as 80 with y and z each half a turn away: the same rotation in other angles.
  float x = std::asin(sx);
  float y, z;
  // From about 89.7 degrees of x on, cos(x) is so small that both arguments of these atan2 calls
  // approach zero and the split between y and z is lost.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // At x = 90 only y - z can be recovered, so (90, 30, 10) comes back as (90, 20, 0).
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = QuatFromEuler(degrees);
}

// Builds translation * rotation * scale, so a point is scaled first and moved last. The position
// comes from the virtual EffectiveLocalPosition, which lets a derived transform place its origin
// by other rules.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), EffectiveLocalPosition());
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  Transform* parent = Parent();
  return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
  return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 world) {
  Transform* parent = Parent();
  // Goes through the virtual SetLocalPosition rather than the field, so a derived transform can
  // update its own position data.
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
  Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat world) {
  Transform* parent = Parent();
  // World rotation is parent * local, so the local part is the parent's inverse times the world
  // rotation.
  localRotation_ = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  // w = 1 lets the translation column take part; the vector variants pass 0 to leave it out.
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::TransformVector(glm::vec3 local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 0.0f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
  return Rotation() * local;
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::InverseTransformVector(glm::vec3 world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 0.0f));
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
  return glm::inverse(Rotation()) * world;
}

Transform* Transform::Parent() const {
  GameObject* p = GetGameObject().parent_;
  return p ? &p->GetTransform() : nullptr;
}

// The walk starts at this transform itself, so a transform counts as its own child. SetParent
// needs that to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& go = GetGameObject();
  GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
  // Asking for the present parent changes nothing, not even the sibling order.
  if (newParent == go.parent_) return;
  // An object on its way out keeps its place: its subtree is destroyed as one.
  if (go.pendingDestroy_ || go.IsDestroyed() ||
      (newParent && (newParent->pendingDestroy_ || newParent->IsDestroyed()))) {
    Log::Warning("Cannot move {0} while it or its new parent is being destroyed", go.Name());
    return;
  }
  // Linking under a descendant would close a loop, and the walks up through Parent() would not
  // end.
  if (parent && parent->IsChildOf(this)) {
    Log::Warning("Cannot make {0} a child of its own descendant", go.Name());
    return;
  }
  // The world pose has to be read before the links change, because it is derived through the old
  // parent.
  glm::vec3 worldPosition = Position();
  glm::quat worldRotation = Rotation();
  glm::vec3 worldScale = LossyScale();

  Scene* scene = go.scene_;
  if (go.parent_) {
    go.parent_->children_.Remove(go);
  } else if (scene) {
    scene->roots_.Remove(go);
  }
  go.parent_ = newParent;
  if (newParent) {
    newParent->children_.PushBack(go);
    scene = newParent->scene_;
  } else if (scene) {
    // With no new parent the object becomes the last root of the scene it was already in.
    scene->roots_.PushBack(go);
  }
  // Hands the scene to the whole subtree, using an explicit stack instead of recursion.
  std::vector<GameObject*> stack{&go};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = scene;
    for (GameObject* child : o->children_.Items()) stack.push_back(child);
  }

  if (worldPositionStays) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
    localRotation_ = parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 gives 0.5. A zero parent scale cannot be
    // divided out, so that component becomes 0.
    for (int i = 0; i < 3; ++i)
      localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
  }
  // Comes last, when the links, the scene and the pose are already the new ones.
  Lifecycle::RefreshActivity(go);
}

int Transform::ChildCount() const {
  return static_cast<int>(GetGameObject().children_.Size());
}

Transform* Transform::GetChild(int index) const {
  const auto& children = GetGameObject().children_.Items();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[index]->GetTransform();
}

ChildList& Transform::Siblings() const {
  GameObject& go = GetGameObject();
  return go.parent_ ? go.parent_->children_ : go.scene_->roots_;
}

int Transform::GetSiblingIndex() const {
  GameObject& go = GetGameObject();
  return std::max(Siblings().IndexOf(go), 0);
}

// The object is taken out first, so the index counts places among the remaining siblings: moving A
// to 2 in A B C D gives B C A D. Negative values mean the front.
void Transform::SetSiblingIndex(int index) {
  GameObject& go = GetGameObject();
  ChildList& list = Siblings();
  list.Remove(go);
  list.Insert(static_cast<size_t>(std::max(index, 0)), go);
}

void Transform::SetAsLastSibling() {
  // The size is read while the object is still listed, so the index lies past the last remaining
  // sibling.
  SetSiblingIndex(static_cast<int>(Siblings().Size()));
}

}  // namespace engine
