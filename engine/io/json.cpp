/*
 * Leaves the work to the nlohmann library, whose dump without an argument keeps everything on one
 * line.
 */
#include "engine/io/json.h"

namespace engine {

std::string ToJsonText(const Json& value, JsonFormatting formatting) {
  return formatting == JsonFormatting::Indented ? value.dump(2) : value.dump();
}

Json ParseJson(const std::string& text) {
  return Json::parse(text);
}

}  // namespace engine
