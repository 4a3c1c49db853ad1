#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tessmor::Brackenkit {

// A list of callbacks raised together, in the order they were added. Adding or removing a callback
// while the list is being raised is safe: that raise goes to the callbacks it started with, less those
// removed meanwhile. Raising an empty list does nothing. Main thread only.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  // Adds a callback; the returned id removes it again.
  int Add(Callback callback) {
    auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(callback), true});
    auto list = std::make_shared<List>(*entries_);
    list->push_back(entry);
    entries_ = std::move(list);
    return entry->id;
  }

  // Removes the callback added under `id`; an unknown id is ignored.
  void Remove(int id) {
    auto list = std::make_shared<List>();
    list->reserve(entries_->size());
    for (const auto& entry : *entries_) {
      if (entry->id == id) {
        entry->active = false;
      } else {
        list->push_back(entry);
      }
    }
    entries_ = std::move(list);
  }

  // Calls every callback with the arguments.
  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (const auto& entry : *snapshot)
      if (entry->active && entry->callback) entry->callback(args...);
  }

  size_t Count() const { return entries_->size(); }
  bool Empty() const { return entries_->empty(); }

 private:
  struct Entry {
    int id = 0;
    Callback callback;
    bool active = true;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  std::shared_ptr<const List> entries_ = std::make_shared<const List>();
  int nextId_ = 1;
};

}  // namespace Tessmor::Brackenkit
