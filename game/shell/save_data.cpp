#include "game/shell/save_data.h"

#include <stdexcept>

namespace Tessmor::Glimmerfold {
namespace {

template <class T>
void ReadField(const engine::Json& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it != json.end()) it->get_to(field);
}

}  // namespace

void to_json(engine::Json& json, const SaveData& data) {
  json = engine::Json::object();
  json["currency1"] = data.currency1;
  engine::Json completed = engine::Json::object();
  for (const auto& [name, count] : data.numLevelsCompleted) completed[name] = count;
  json["numLevelsCompleted"] = std::move(completed);
  json["unlockedJokers"] = data.unlockedJokers;
  json["musicEnabled"] = data.musicEnabled;
  json["sfxEnabled"] = data.sfxEnabled;
  json["vexAdConsent"] = data.vexAdConsent;
  json["vexAnalyticsConsent"] = data.vexAnalyticsConsent;
  json["onboardingLevelCompleted"] = data.onboardingLevelCompleted;
}

void from_json(const engine::Json& json, SaveData& data) {
  if (!json.is_object()) throw std::runtime_error("The save data is not a JSON object");
  ReadField(json, "currency1", data.currency1);
  if (auto it = json.find("numLevelsCompleted"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw std::runtime_error("numLevelsCompleted is not an object");
    data.numLevelsCompleted.Clear();
    for (auto entry = it->begin(); entry != it->end(); ++entry)
      data.numLevelsCompleted.Set(entry.key(), entry.value().get<int32_t>());
  }
  if (auto it = json.find("unlockedJokers"); it != json.end() && !it->is_null())
    it->get_to(data.unlockedJokers);
  ReadField(json, "musicEnabled", data.musicEnabled);
  ReadField(json, "sfxEnabled", data.sfxEnabled);
  ReadField(json, "vexAdConsent", data.vexAdConsent);
  ReadField(json, "vexAnalyticsConsent", data.vexAnalyticsConsent);
  ReadField(json, "onboardingLevelCompleted", data.onboardingLevelCompleted);
}

}  // namespace Tessmor::Glimmerfold
