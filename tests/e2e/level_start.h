#pragma once

#include <gtest/gtest.h>

#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"
#include "tests/e2e/menu_start.h"

namespace Tessmor::Glimmerfold::testing {

// The start of the end-to-end tests that look at a level's screens: the menu, then the first level's
// first fight, played by pointer.
class LevelStartTest : public MenuStartTest {
 protected:
  // Plays from the menu into the first level's first fight; nullptr (with a failure) when none came.
  Stages::FightStage* PlayTheFirstFight() {
    StartToTheMenu();
    if (HasFatalFailure()) return nullptr;
    driver.Press(*menu->playButton);
    return WaitForFight();
  }
  // Runs until the current stage is a fight whose start has ended, with its enemy in place and its
  // stats panels slid in.
  Stages::FightStage* WaitForFight() {
    Stages::FightStage* found = nullptr;
    EXPECT_TRUE(harness.RunUntil(
        [&] {
          Brackenkit::ServiceLocator::GetService(level);
          found = PlayDriver::CurrentFight();
          return level && found && found->StartEnded() && found->EnemyCharacter() &&
                 !manager->loadingScreenUI->ActiveSelf();
        },
        1500));
    harness.RunFor(Stages::FightStage::kPanelSlideSeconds + 0.1);
    return found;
  }

  PlayDriver driver{harness};
  LevelController* level = nullptr;
};

}  // namespace Tessmor::Glimmerfold::testing
