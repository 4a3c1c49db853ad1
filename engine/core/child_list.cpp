/*
 * Keeps siblings in a vector in which removal blanks a slot instead of shifting the rest. Compact
 * closes the holes and renumbers the slots before a position is used.
 */
#include "engine/core/child_list.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void ChildList::PushBack(GameObject& object) {
  object.siblingSlot_ = static_cast<int>(items_.size());
  items_.push_back(&object);
}

void ChildList::Insert(size_t index, GameObject& object) {
  // The index counts real objects, so holes must be closed before it is clamped and used.
  Compact();
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), &object);
  for (size_t i = index; i < items_.size(); ++i) items_[i]->siblingSlot_ = static_cast<int>(i);
}

void ChildList::Remove(GameObject& object) {
  const int slot = object.siblingSlot_;
  // A slot number from another list can be in range here, so the pointer must match too.
  if (slot < 0 || slot >= static_cast<int>(items_.size()) || items_[slot] != &object) return;
  object.siblingSlot_ = -1;
  items_[slot] = nullptr;
  ++holes_;
  // Holes at the end simply go; elsewhere they wait for a read, or until they make up half the list.
  while (!items_.empty() && !items_.back()) {
    items_.pop_back();
    --holes_;
  }
  // With 20 slots, 10 holes stay but 11 trigger compaction.
  if (holes_ > 8 && holes_ * 2 > items_.size()) Compact();
}

int ChildList::IndexOf(const GameObject& object) const {
  Compact();
  const int slot = object.siblingSlot_;
  return slot >= 0 && slot < static_cast<int>(items_.size()) && items_[slot] == &object ? slot : -1;
}

void ChildList::Compact() const {
  if (holes_ == 0) return;
  size_t out = 0;
  for (GameObject* object : items_) {
    if (!object) continue;
    object->siblingSlot_ = static_cast<int>(out);
    // Writing in place works because out never passes the element being read.
    items_[out++] = object;
  }
  items_.resize(out);
  holes_ = 0;
}

}  // namespace engine
