#pragma once

#include <memory>
#include <vector>

#include "engine/rx/observable.h"

namespace engine {

// A stream that code publishes to. Values reach the subscribers of that moment, in subscription order;
// a subscriber that publishes again from its handler is served at once (nested). Subscribing or
// unsubscribing during a delivery is safe: the delivery goes to the subscribers it started with, less
// those that left meanwhile. A subject that is destroyed completes its stream first, so no subscriber
// waits for ever and no subscription is kept alive by what it holds.
template <class T>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) {}
  ~Subject() { OnCompleted(); }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    if (state_->completed) return;
    auto snapshot = state_->entries;  // one shared pointer: the list is copied on change, not on publish
    for (const auto& entry : *snapshot)
      if (entry->active && entry->observer.onNext) entry->observer.onNext(value);
  }

  // Ends the stream: every subscriber gets its completion, later subscribers get it at once.
  void OnCompleted() {
    if (state_->completed) return;
    state_->completed = true;
    auto snapshot = state_->entries;
    state_->entries = std::make_shared<const List>();
    for (const auto& entry : *snapshot) {
      if (!entry->active) continue;
      entry->active = false;
      if (entry->observer.onCompleted) entry->observer.onCompleted();
    }
  }
  // Completes the stream.
  void Dispose() { OnCompleted(); }

  bool IsCompleted() const { return state_->completed; }
  bool HasObservers() const {
    for (const auto& entry : *state_->entries)
      if (entry->active) return true;
    return false;
  }

  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
  }
  Disposable Subscribe(Observer<T> observer) { return SubscribeTo(state_, std::move(observer)); }

  Observable<T> AsObservable() const {
    std::weak_ptr<State> weak = state_;
    return Observable<T>([weak](Observer<T> observer) -> Disposable {
      auto state = weak.lock();
      if (!state) {
        if (observer.onCompleted) observer.onCompleted();
        return {};
      }
      return SubscribeTo(state, std::move(observer));
    });
  }
  operator Observable<T>() const { return AsObservable(); }

 private:
  struct Entry {
    Observer<T> observer;
    bool active = true;
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  struct State {
    std::shared_ptr<const List> entries = std::make_shared<const List>();
    bool completed = false;
  };

  static Disposable SubscribeTo(const std::shared_ptr<State>& state, Observer<T> observer) {
    if (state->completed) {
      if (observer.onCompleted) observer.onCompleted();
      return {};
    }
    auto entry = std::make_shared<Entry>(Entry{std::move(observer)});
    auto list = std::make_shared<List>(*state->entries);
    list->push_back(entry);
    state->entries = std::move(list);
    std::weak_ptr<State> weak = state;
    return Disposable([weak, entry] {
      entry->active = false;
      auto state = weak.lock();
      if (!state) return;
      auto list = std::make_shared<List>();
      list->reserve(state->entries->size());
      for (const auto& e : *state->entries)
        if (e != entry) list->push_back(e);
      state->entries = std::move(list);
    });
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
