#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class GameObject;

// The ordered objects under one parent, or the roots of one scene. Each object knows its slot, so
// taking one out is constant time: it leaves a hole that the next read (or a list that is half holes)
// closes, renumbering the slots. Reads always see the objects in sibling order, without holes.
class ChildList {
 public:
  ChildList() = default;
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;

  // The objects in sibling order.
  const std::vector<GameObject*>& Items() const {
    if (holes_ > 0) Compact();
    return items_;
  }
  size_t Size() const { return items_.size() - holes_; }
  bool Empty() const { return Size() == 0; }

  void PushBack(GameObject& object);
  // Puts the object at `index` (clamped) among the others.
  void Insert(size_t index, GameObject& object);
  // Takes the object out; an object that is not in this list is left alone.
  void Remove(GameObject& object);
  // The object's position in sibling order, or -1.
  int IndexOf(const GameObject& object) const;

 private:
  void Compact() const;

  mutable std::vector<GameObject*> items_;
  mutable size_t holes_ = 0;
};

}  // namespace engine
