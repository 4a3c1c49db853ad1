#pragma once

#include <string>

#include "engine/rx/observable.h"

namespace Tessmor::Glimmerfold {

// A short text for the on-screen message list.
class GameMessage {
 public:
  explicit GameMessage(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// The process-wide stream of messages; made on first use and never completed.
class GameMessages {
 public:
  GameMessages() = delete;
  static engine::Observable<GameMessage> Stream();
  static void Publish(const GameMessage& message);
  static void Publish(const std::string& text) { Publish(GameMessage(text)); }
};

}  // namespace Tessmor::Glimmerfold
