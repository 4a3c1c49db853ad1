#pragma once

#include <memory>

#include "game/onboarding/tutorial_fight.h"

namespace Tessmor::Glimmerfold {

// The tutorial's view of the real fight stage; nullptr when the stage is not a FightStage.
std::unique_ptr<TutorialFight> FindFightStage(Stages::StageController* stage);

}  // namespace Tessmor::Glimmerfold
