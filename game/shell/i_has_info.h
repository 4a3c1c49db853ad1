#pragma once

#include <string>

namespace Tessmor::Glimmerfold {

// An item that views can show with an icon, a category, a label and a description (a level's rewards).
class IHasInfo {
 public:
  virtual ~IHasInfo() = default;
  // The name of the item's sprite.
  virtual const std::string& Icon() const = 0;
  virtual const std::string& Category() const = 0;
  virtual const std::string& Label() const = 0;
  virtual const std::string& Description() const = 0;
};

}  // namespace Tessmor::Glimmerfold
