#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "game/rules/ordered_map.h"

namespace Tessmor::Glimmerfold {

// Save text that was read but does not hold a save record: a value of the wrong type, or a number
// where an integer is stored that is not an integer in the range of one.
class SaveDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record the save file "player.save" holds: one JSON object whose keys are these fields, in this
// order. Completions keep the order of the file, so a merge appends new names and keeps old ones.
class SaveData {
 public:
  int32_t currency1 = 0;
  OrderedMap<std::string, int32_t> numLevelsCompleted;
  std::vector<std::string> unlockedJokers;
  bool musicEnabled = true;
  bool sfxEnabled = true;
  bool vexAdConsent = false;
  bool vexAnalyticsConsent = false;
  bool onboardingLevelCompleted = false;
};

// Writes every field, in declaration order.
void to_json(engine::Json& json, const SaveData& data);
// Fills the fields whose keys are present (a missing key keeps its value) and ignores unknown keys. A
// key whose value has the wrong type throws SaveDataError: where an integer is stored, only a JSON number
// with an integer value in the range of a 32-bit signed integer is one (12 and 12.0, never 12.9 or
// 3000000000), so nothing is ever changed on its way in.
void from_json(const engine::Json& json, SaveData& data);

}  // namespace Tessmor::Glimmerfold
