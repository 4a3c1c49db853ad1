#include "game/onboarding/onboarding_controller.h"

#include "engine/core/log.h"

namespace Tessmor::Glimmerfold {

void OnboardingController::StartOnboarding() {
  ++startRequests_;
  // The scripted tutorial is not part of the game yet: the request is only recorded.
  engine::Log::Info("Onboarding was asked to start");
}

}  // namespace Tessmor::Glimmerfold
