#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "game/rules/ordered_map.h"

namespace Tessmor::Glimmerfold {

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
// key whose value has the wrong JSON type is a failure.
void from_json(const engine::Json& json, SaveData& data);

}  // namespace Tessmor::Glimmerfold
