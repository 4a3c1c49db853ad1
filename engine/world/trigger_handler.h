#pragma once

namespace engine {

class Collider;
class Collider2D;

// Hears that a trigger contact with its object's 3D collider began.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& other) = 0;
};

// Hears that a trigger contact with its object's 2D collider began.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace engine
