#pragma once

#include "engine/core/component.h"

namespace Tessmor::Glimmerfold {

// The scripted tutorial fight, in the bootstrap scene. The game manager starts it when the save file
// does not record the tutorial as completed.
class OnboardingController : public engine::Component {
 public:
  // Starts the tutorial without waiting for it.
  void StartOnboarding();
  // How often the tutorial was asked for (for tests).
  int StartRequests() const { return startRequests_; }

 private:
  int startRequests_ = 0;
};

}  // namespace Tessmor::Glimmerfold
