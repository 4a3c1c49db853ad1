#pragma once

#include <cstdint>

namespace Tessmor::Brackenkit {

// Something that carries its own position in a collection.
class IWithIndex {
 public:
  virtual ~IWithIndex() = default;
  virtual int32_t Index() const = 0;
  virtual void SetIndex(int32_t index) = 0;
};

}  // namespace Tessmor::Brackenkit
