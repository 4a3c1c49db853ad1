#pragma once

#include <concepts>
#include <utility>

#include "engine/rx/subject.h"

namespace engine {

template <class T>
class ReadOnlyReactiveProperty;

// An observable value: a new subscriber gets the current value at once, then every change. Setting
// the value it already holds publishes nothing.
template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() : value_() {}
  explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const { return value_; }
  void SetValue(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value_ == value) return;
    }
    value_ = std::move(value);
    changes_.OnNext(value_);
  }
  // Publishes the current value again, whether or not it changed.
  void SetValueAndForceNotify(T value) {
    value_ = std::move(value);
    changes_.OnNext(value_);
  }

  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) {
    return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
  }
  // The value as a stream: current value on subscribe, then changes. The subscriber is subscribed
  // before it gets the current value, so a change it makes on that first call reaches it too. Once
  // the stream has ended it gets the value, then the completion.
  Observable<T> AsObservable() const {
    const ReactiveProperty* self = this;
    std::weak_ptr<bool> alive = alive_;
    return Observable<T>([self, alive](Observer<T> observer) -> Disposable {
      if (alive.expired()) {
        if (observer.onCompleted) observer.onCompleted();
        return {};
      }
      auto onNext = observer.onNext;
      if (self->changes_.IsCompleted()) {
        if (onNext) onNext(self->value_);
        if (observer.onCompleted) observer.onCompleted();
        return {};
      }
      auto subscription = self->changes_.AsObservable().Subscribe(std::move(observer));
      // The first call may end the property: read it only while it lives.
      if (onNext && !alive.expired()) onNext(self->value_);
      return subscription;
    });
  }
  // Only the changes, without the current value on subscribe.
  Observable<T> Changes() const { return changes_.AsObservable(); }
  operator Observable<T>() const { return AsObservable(); }

  ReadOnlyReactiveProperty<T> ReadOnly() const;

  // Completes the stream for every subscriber.
  void Dispose() { changes_.OnCompleted(); }

 private:
  T value_;
  Subject<T> changes_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A read-only view of a ReactiveProperty; it must not outlive the property.
template <class T>
class ReadOnlyReactiveProperty {
 public:
  ReadOnlyReactiveProperty() = default;
  explicit ReadOnlyReactiveProperty(const ReactiveProperty<T>* source) : source_(source) {}

  const T& Value() const { return source_->Value(); }
  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    return source_->AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
  }
  Observable<T> AsObservable() const { return source_->AsObservable(); }
  operator Observable<T>() const { return AsObservable(); }

 private:
  const ReactiveProperty<T>* source_ = nullptr;
};

template <class T>
ReadOnlyReactiveProperty<T> ReactiveProperty<T>::ReadOnly() const {
  return ReadOnlyReactiveProperty<T>(this);
}

}  // namespace engine
