/*
 * Converts the save record to and from JSON, strictly on the way in. Scalars go through small
 * readers that leave a field alone when its key is absent and throw when the value does not fit.
 * The map and the list replace their old contents as a whole, and a null there counts as absent,
 * whereas a null scalar throws.
 */
#include "game/shell/save_data.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Tessmor::Glimmerfold {
namespace {

// Never returns, which lets ToInt32 end with this call. The message quotes the value, for example:
// The save field 'currency1' holds 12.9, not a 32-bit integer.
[[noreturn]] void WrongType(const std::string& key, const engine::Json& value, const char* expected) {
  throw SaveDataError("The save field '" + key + "' holds " + value.dump() + ", not " + expected);
}

int32_t ToInt32(const std::string& key, const engine::Json& value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  // Unsigned comes first because the integer test is true for unsigned numbers too; read as signed
  // 64-bit, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(value.get<uint64_t>());
  } else if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<int32_t>(number);
  } else if (value.is_number_float()) {
    // Checked before the conversion, which is undefined for a value out of range.
    const double number = value.get<double>();
    // 12.0 equals its truncation and becomes 12; 12.9 does not and falls through to the error, as
    // does 3000000000.0 on the range check.
    if (number >= kMin && number <= kMax && std::trunc(number) == number) return static_cast<int32_t>(number);
  }
  WrongType(key, value, "a 32-bit integer");
}

void ReadField(const engine::Json& json, const char* key, int32_t& field) {
  if (auto it = json.find(key); it != json.end()) field = ToInt32(key, *it);
}

void ReadField(const engine::Json& json, const char* key, bool& field) {
  auto it = json.find(key);
  if (it == json.end()) return;
  if (!it->is_boolean()) WrongType(key, *it, "a boolean");
  field = it->get<bool>();
}

}  // namespace

void to_json(engine::Json& json, const SaveData& data) {
  json = engine::Json::object();
  json["currency1"] = data.currency1;
  // Starts as an empty object, so a record without completions is written as {} rather than null.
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

// Fields are filled as they are read, so when a later one throws, the earlier ones have already
// changed.
void from_json(const engine::Json& json, SaveData& data) {
  if (!json.is_object()) throw SaveDataError("The save data is not a JSON object");
  ReadField(json, "currency1", data.currency1);
  if (auto it = json.find("numLevelsCompleted"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) WrongType("numLevelsCompleted", *it, "an object");
    // Cleared only once the value is known to be an object; from here on the entries come solely
    // from the JSON, and levels missing from it are gone.
    data.numLevelsCompleted.Clear();
    for (auto entry = it->begin(); entry != it->end(); ++entry)
      data.numLevelsCompleted.Set(entry.key(), ToInt32("numLevelsCompleted." + entry.key(), entry.value()));
  }
  if (auto it = json.find("unlockedJokers"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) WrongType("unlockedJokers", *it, "an array of names");
    // Collected aside first, so one entry that is not a string throws before the current list is
    // touched.
    std::vector<std::string> names;
    for (const engine::Json& name : *it) {
      if (!name.is_string()) WrongType("unlockedJokers", name, "a name");
      names.push_back(name.get<std::string>());
    }
    data.unlockedJokers = std::move(names);
  }
  ReadField(json, "musicEnabled", data.musicEnabled);
  ReadField(json, "sfxEnabled", data.sfxEnabled);
  ReadField(json, "vexAdConsent", data.vexAdConsent);
  ReadField(json, "vexAnalyticsConsent", data.vexAnalyticsConsent);
  ReadField(json, "onboardingLevelCompleted", data.onboardingLevelCompleted);
}

}  // namespace Tessmor::Glimmerfold
