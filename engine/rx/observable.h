#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/disposable.h"

namespace engine {

// What a subscriber hands to a stream: a handler for values and, optionally, one for completion.
template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
};

// The previous and the current value of a stream, as Pairwise delivers them.
template <class T>
struct Pair {
  T previous;
  T current;
};

// A stream of values that can be subscribed to. Copies share the same source. Delivery is synchronous:
// a value reaches the subscribers inside the call that published it.
template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Disposable(Observer<T>)>;

  Observable() = default;
  explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    if (!subscribe_) return {};
    return subscribe_(Observer<T>{std::move(onNext), std::move(onCompleted)});
  }
  Disposable Subscribe(Observer<T> observer) const {
    if (!subscribe_) return {};
    return subscribe_(std::move(observer));
  }
  bool IsEmpty() const { return !subscribe_; }

  // Only the values for which the predicate holds.
  Observable<T> Where(std::function<bool(const T&)> predicate) const {
    auto source = *this;
    return Observable<T>([source, predicate](Observer<T> observer) {
      auto onNext = observer.onNext;
      return source.Subscribe(
          [onNext, predicate](const T& value) {
            if (predicate(value) && onNext) onNext(value);
          },
          observer.onCompleted);
    });
  }

  // Each value mapped through a function.
  template <class F, class U = std::invoke_result_t<F, const T&>>
  Observable<U> Select(F map) const {
    auto source = *this;
    return Observable<U>([source, map](Observer<U> observer) {
      auto onNext = observer.onNext;
      return source.Subscribe(
          [onNext, map](const T& value) {
            if (onNext) onNext(map(value));
          },
          observer.onCompleted);
    });
  }

  // The first `count` values, then completion; the subscription to the source ends at once.
  Observable<T> Take(int count) const {
    auto source = *this;
    return Observable<T>([source, count](Observer<T> observer) -> Disposable {
      if (count <= 0) {
        if (observer.onCompleted) observer.onCompleted();
        return {};
      }
      struct State {
        int left = 0;
        bool done = false;
        Disposable upstream;
      };
      auto state = std::make_shared<State>();
      state->left = count;
      auto finish = [state, onCompleted = observer.onCompleted] {
        if (state->done) return;
        state->done = true;
        state->upstream.Dispose();
        if (onCompleted) onCompleted();
      };
      auto upstream = source.Subscribe(
          [state, onNext = observer.onNext, finish](const T& value) {
            if (state->done) return;
            --state->left;
            if (onNext) onNext(value);
            if (state->left <= 0) finish();
          },
          finish);
      if (state->done) {
        upstream.Dispose();
      } else {
        state->upstream = std::move(upstream);
      }
      return Disposable([state] {
        state->done = true;
        state->upstream.Dispose();
      });
    });
  }

  Observable<T> First() const { return Take(1); }

  // Pairs of consecutive values; the first value only primes the pair.
  Observable<Pair<T>> Pairwise() const {
    auto source = *this;
    return Observable<Pair<T>>([source](Observer<Pair<T>> observer) {
      auto previous = std::make_shared<std::optional<T>>();
      return source.Subscribe(
          [previous, onNext = observer.onNext](const T& value) {
            // The value becomes the previous one before delivery, so a value published from inside
            // the handler pairs with this one.
            std::optional<T> before = std::exchange(*previous, value);
            if (before && onNext) onNext(Pair<T>{*before, value});
          },
          observer.onCompleted);
    });
  }

  // The values that are (pointers to) a U, cast to it. T must be a raw or shared pointer.
  template <class U>
  auto OfType() const {
    if constexpr (std::is_pointer_v<T>) {
      using Out = U*;
      auto source = *this;
      return Observable<Out>([source](Observer<Out> observer) {
        return source.Subscribe(
            [onNext = observer.onNext](const T& value) {
              if (auto* cast = dynamic_cast<U*>(value); cast && onNext) onNext(cast);
            },
            observer.onCompleted);
      });
    } else {
      using Out = std::shared_ptr<U>;
      auto source = *this;
      return Observable<Out>([source](Observer<Out> observer) {
        return source.Subscribe(
            [onNext = observer.onNext](const T& value) {
              if (auto cast = std::dynamic_pointer_cast<U>(value); cast && onNext) onNext(cast);
            },
            observer.onCompleted);
      });
    }
  }

 private:
  SubscribeFn subscribe_;
};

}  // namespace engine
