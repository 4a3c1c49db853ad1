#pragma once

#include <cstdint>

#include "engine/rx/observable.h"

namespace engine {

// Publishes the frame count once per frame, in the update phase after the components' updates.
Observable<int64_t> EveryUpdate();

}  // namespace engine
