#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"

namespace Tessmor::Brackenkit {

// An authored asset that acts as a shared event. Components subscribe step routines to it; invoking it
// runs those routines one after another, each to its end before the next begins. Its subscribers exist
// at run time only and last as long as the asset is loaded.
class SubscribableItem : public engine::DataAsset {
 public:
  // A function that makes a new routine. Two callbacks are the same when they are the same function
  // bound to the same target.
  class Callback {
   public:
    using Function = engine::Task<void> (*)();

    Callback(Function function);
    template <class T>
    Callback(T* target, engine::Task<void> (T::*method)())
        : target_(target), type_(typeid(method)), label_(Describe(typeid(T))) {
      static_assert(sizeof(method) <= sizeof(key_), "method pointer larger than expected");
      std::memcpy(key_.data(), &method, sizeof(method));
      make_ = [target, method] { return (target->*method)(); };
    }

    engine::Task<void> operator()() const { return make_(); }
    bool operator==(const Callback& other) const {
      return target_ == other.target_ && type_ == other.type_ && key_ == other.key_;
    }
    // The callback's printable form: its target's type and address, or the function's address.
    std::string ToString() const;

   private:
    static std::string Describe(const std::type_info& type);

    const void* target_ = nullptr;
    std::type_index type_;
    std::array<unsigned char, 32> key_{};
    std::string label_;
    std::function<engine::Task<void>()> make_;
  };

  // One subscription: the callback and the optional scene object its routine is tied to.
  struct Subscriber {
    Callback callback;
    engine::Ref<engine::GameObject> gameObject;
    bool tied = false;
    bool removed = false;
  };

  // Authored assets carry no fields of their own.
  void Read(engine::AssetReader& reader) override;

  int32_t SubscriberCount() const { return static_cast<int32_t>(_subscribers.size()); }
  // Appends a subscription whose routine is tied to `source` when given; a callback that is already
  // subscribed is refused with an information line.
  void Subscribe(Callback callback, engine::GameObject* source = nullptr);
  // Removes every subscription of the callback.
  void Unsubscribe(const Callback& callback);
  // The event form: add subscribes without a source, remove unsubscribes.
  void AddEvent(Callback callback) { Subscribe(std::move(callback)); }
  void RemoveEvent(const Callback& callback) { Unsubscribe(callback); }

  // A new routine, not yet started, that runs the subscribers' routines one after another: a tied
  // routine steps only while its object exists and is active, and ends early as soon as that is no
  // longer so. The walk goes over the subscribers of the moment it starts, less those removed
  // meanwhile. Start it with engine::StartRoutine.
  std::function<engine::Task<void>()> Invoke();

 private:
  engine::Task<void> Walk();

  std::vector<std::shared_ptr<Subscriber>> _subscribers;
};

}  // namespace Tessmor::Brackenkit
