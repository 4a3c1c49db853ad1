/*
 * Turns field values into the text that option records print: flags, vectors, object names and
 * type names. The functions are independent of each other and keep no state.
 */
#include "kit/ui/record_text.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>
#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Tessmor::Brackenkit {

std::string RecordText::Bool(bool value) {
  return value ? "True" : "False";
}

std::string RecordText::Vector(glm::vec2 value) {
  return fmt::format("({}, {})", value.x, value.y);
}

std::string RecordText::Vector(glm::vec3 value) {
  return fmt::format("({}, {}, {})", value.x, value.y, value.z);
}

std::string RecordText::ObjectName(const engine::Object* object) {
  // Tested before the casts, so a destroyed object is never asked for its name or its owner.
  if (!object || object->IsDestroyed()) return {};
  if (const auto* gameObject = dynamic_cast<const engine::GameObject*>(object)) return gameObject->Name();
  if (const auto* component = dynamic_cast<const engine::Component*>(object))
    return component->GetGameObject().Name();
  return {};
}

std::string RecordText::TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc buffer that the caller must release, hence std::free as the
  // deleter. On failure the raw type name is returned instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Tessmor::Brackenkit
