#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;

// A piece of behaviour on a scene object. The callbacks are named by when they run; their exact
// timing rules live in one place, lifecycle.cpp, and are:
// - OnCreated: once, when the object is first active in the hierarchy (at once, or at the end of the
//   scene build or instantiation that created it), even if the component is disabled. At the end of a
//   build, the components it created or activated are brought up by ExecutionOrder(), then creation order.
// - OnActivated / OnDeactivated: whenever the component starts or stops being active and enabled. Every
//   cause counts: its own flag, the object's flag, an ancestor's, reparenting, destruction. Inside
//   OnDeactivated the object's ActiveInHierarchy() already reads false unless only the component was
//   disabled.
// - OnStarted: once, before the first OnUpdate, in the first frame the component is active and enabled.
// - OnUpdate / OnAfterUpdate: every frame while active and enabled, by ExecutionOrder() and then by
//   creation order.
// - OnDestroyed: once, at the end of the phase in which it was destroyed, if OnCreated ran.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  // Components in memory now: made and not yet freed. Soak runs compare it between visits of the same
  // screen.
  static int64_t LiveCount();

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  // The object's rect transform, or nullptr when it has a plain transform.
  RectTransform* GetRectTransform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and the object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Components with a lower order get their per-frame callbacks first (for example -100, 0, 100).
  virtual int ExecutionOrder() const { return 0; }

 protected:
  virtual void OnCreated() {}
  virtual void OnStarted() {}
  virtual void OnUpdate() {}
  virtual void OnAfterUpdate() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend struct Lifecycle;

  GameObject* gameObject_ = nullptr;
  uint64_t creationSeq_ = 0;
  bool enabled_ = true;
  bool created_ = false;    // OnCreated has run
  bool activated_ = false;  // OnActivated ran and OnDeactivated has not since
  bool started_ = false;
  bool pendingReconcile_ = false;
  bool pendingDestroy_ = false;
  bool finished_ = false;  // destruction callbacks have run
  int liveIndex_ = -1;     // slot in the live-component table
};

}  // namespace engine
