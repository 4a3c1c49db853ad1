#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

// An icon with a number beside it.
class ResourceInfoUI : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> icon;

  void SetValue(int32_t value);
  const engine::Sprite* Icon() const;
  void SetIcon(const engine::Sprite* sprite);
};

}  // namespace Tessmor::Glimmerfold
