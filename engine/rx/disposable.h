#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Ends a subscription when disposed. Dropping a Disposable does not dispose it: subscriptions that
// live as long as their source may simply ignore it. Collect the rest in a DisposableBag.
class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
  Disposable(Disposable&& other) noexcept : dispose_(std::exchange(other.dispose_, nullptr)) {}
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) dispose_ = std::exchange(other.dispose_, nullptr);
    return *this;
  }
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;

  // Ends the subscription; a second call does nothing.
  void Dispose() {
    if (auto dispose = std::exchange(dispose_, nullptr)) dispose();
  }
  bool IsDisposed() const { return !dispose_; }

  // Moves this subscription into the bag, which disposes it with the rest.
  void AddTo(class DisposableBag& bag);

 private:
  std::function<void()> dispose_;
};

// Holds many subscriptions and disposes them together: on Dispose or Clear, and when destroyed.
class DisposableBag {
 public:
  DisposableBag() = default;
  ~DisposableBag() { Clear(); }
  DisposableBag(const DisposableBag&) = delete;
  DisposableBag& operator=(const DisposableBag&) = delete;

  void Add(Disposable disposable) { items_.push_back(std::move(disposable)); }
  // Disposes everything held; the bag can be filled again afterwards.
  void Clear() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Dispose();
  }
  void Dispose() { Clear(); }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
};

inline void Disposable::AddTo(DisposableBag& bag) {
  bag.Add(std::move(*this));
}

}  // namespace engine
