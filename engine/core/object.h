#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every weak handle to it; reads false once the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of every engine object: scene objects, components, templates and assets that need identity.
// Each has an instance id that no other object of this run has had.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t GetInstanceID() const { return instanceId_; }
  // True once the object has been destroyed (it may still be in memory until the end of the frame).
  bool IsDestroyed() const { return !life_->alive; }
  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 protected:
  // Marks the object destroyed: every weak handle to it reads empty from now on.
  void MarkDestroyed() { life_->alive = false; }

 private:
  int32_t instanceId_;
  std::shared_ptr<LifeToken> life_;
};

// The life token of anything: an engine object's own, or for a non-engine object one that never dies.
std::shared_ptr<const LifeToken> LifeOf(const void* candidate, const Object* asObject);

}  // namespace engine
