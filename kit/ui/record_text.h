#pragma once

#include <string>
#include <typeinfo>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Object;
}

namespace Tessmor::Brackenkit {

// The text forms in which the kit's option records print their fields.
class RecordText {
 public:
  RecordText() = delete;

  // "True" or "False".
  static std::string Bool(bool value);
  // "(x, y)" and "(x, y, z)".
  static std::string Vector(glm::vec2 value);
  static std::string Vector(glm::vec3 value);
  // The name of a scene object or of a component's object; nothing for none.
  static std::string ObjectName(const engine::Object* object);
  // The qualified name of an object's dynamic type ("Tessmor::Brackenkit::TextDialogueContent").
  static std::string TypeName(const std::type_info& type);
};

}  // namespace Tessmor::Brackenkit
