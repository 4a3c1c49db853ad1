/*
 * Gives each object a fresh id from an atomic counter and a life token that outlives it, so weak
 * handles can tell it is gone.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int32_t> g_nextInstanceId{1};
}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++), life_(std::make_shared<LifeToken>()) {}

Object::~Object() {
  life_->alive = false;
}

std::shared_ptr<const LifeToken> LifeOf(const void* candidate, const Object* asObject) {
  if (!candidate) return nullptr;
  if (asObject) return asObject->Life();
  static const auto immortal = std::make_shared<const LifeToken>();
  return immortal;
}

}  // namespace engine
