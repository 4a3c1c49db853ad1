#pragma once

#include <cstdint>

namespace Tessmor::Brackenkit {

// An authored pair of a number and an element: how many of what.
template <class T>
struct Count {
  int32_t count = 0;
  T element{};

  bool operator==(const Count&) const = default;
};

// JSON form, for any nlohmann JSON type: {"count": …, "element": …}. Keys that are missing leave their
// field as it was; other keys are ignored.
template <class BasicJson, class T>
void to_json(BasicJson& json, const Count<T>& value) {
  json = BasicJson::object();
  json["count"] = value.count;
  json["element"] = value.element;
}
template <class BasicJson, class T>
void from_json(const BasicJson& json, Count<T>& value) {
  if (auto it = json.find("count"); it != json.end()) it->get_to(value.count);
  if (auto it = json.find("element"); it != json.end()) it->get_to(value.element);
}

}  // namespace Tessmor::Brackenkit
