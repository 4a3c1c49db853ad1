#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class ChildList;

// Position, rotation and scale of a scene object relative to its parent, and its place among its
// siblings. World values are derived through the parents.
class Transform : public Component {
 public:
  glm::vec3 LocalPosition() const { return EffectiveLocalPosition(); }
  virtual void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation) { localRotation_ = rotation; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }
  // Euler angles in degrees, applied z first, then x, then y.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 world);
  glm::quat Rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  // The world scale along the local axes (exact without skew).
  glm::vec3 LossyScale() const;

  glm::vec3 Up() const;
  glm::vec3 Right() const;
  glm::vec3 Forward() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;

  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 TransformVector(glm::vec3 local) const;     // scale and rotation
  glm::vec3 TransformDirection(glm::vec3 local) const;  // rotation only
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 InverseTransformVector(glm::vec3 world) const;
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  Transform* Parent() const;
  // Moves the object under `parent` (nullptr: a root of its scene). With `worldPositionStays` the world
  // pose is kept, else the local values are. An object being destroyed, or a parent being destroyed,
  // refuses the move (logged).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

 protected:
  // Where the object's origin lies in the parent's space. Rect transforms derive it from their anchors.
  virtual glm::vec3 EffectiveLocalPosition() const { return localPosition_; }

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

 private:
  // The list this object sits in: its parent's children, or its scene's roots.
  ChildList& Siblings() const;
};

// Rotation from Euler angles in degrees (z, then x, then y) and back.
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat rotation);

}  // namespace engine
