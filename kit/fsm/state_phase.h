#pragma once

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

// Where a state stands, for states that keep track of it themselves; the state machine never sets it.
enum class StatePhase { None = 0, Enter = 1, Ready = 2, Exit = 3 };

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
