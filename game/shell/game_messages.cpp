/*
 * Holds a single message subject in a function-local static, so publishers and subscribers share
 * one stream whichever of them comes first.
 */
#include "game/shell/game_messages.h"

#include "engine/rx/subject.h"

namespace Tessmor::Glimmerfold {
namespace {

engine::Subject<GameMessage>& MStream() {
  static engine::Subject<GameMessage> stream;
  return stream;
}

}  // namespace

engine::Observable<GameMessage> GameMessages::Stream() {
  return MStream().AsObservable();
}

void GameMessages::Publish(const GameMessage& message) {
  MStream().OnNext(message);
}

}  // namespace Tessmor::Glimmerfold
