#pragma once

#include "engine/core/component.h"

namespace Tessmor::Brackenkit {

// A marker component with no behaviour.
class Empty : public engine::Component {};

}  // namespace Tessmor::Brackenkit
