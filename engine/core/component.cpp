/*
 * Links a component to its object and reports changes of its enabled flag to Lifecycle, which
 * decides on the callbacks.
 */
#include "engine/core/component.h"

#include <atomic>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
std::atomic<int64_t> g_liveComponents{0};
}  // namespace

Component::Component() {
  ++g_liveComponents;
}

Component::~Component() {
  --g_liveComponents;
}

int64_t Component::LiveCount() {
  return g_liveComponents.load();
}

Transform& Component::GetTransform() const {
  return gameObject_->GetTransform();
}

RectTransform* Component::GetRectTransform() const {
  return gameObject_->GetRectTransform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Outside a build, the resulting callbacks run before this returns. A component not yet attached
  // only stores the flag; the reconcile requested by Attach reads it later.
  if (gameObject_) Lifecycle::RequestReconcile(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !IsDestroyed();
}

}  // namespace engine
