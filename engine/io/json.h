#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// JSON values keep the order in which object keys were inserted, through a read and a write.
using Json = nlohmann::ordered_json;

enum class JsonFormatting { None, Indented };

// Serializes: compact, or indented by two spaces with line feeds and a blank after each colon.
std::string ToJsonText(const Json& value, JsonFormatting formatting = JsonFormatting::None);
// Parses text; throws nlohmann::json::parse_error on invalid JSON.
Json ParseJson(const std::string& text);

}  // namespace engine
