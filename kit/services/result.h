#pragma once

#include <optional>

namespace Tessmor::Brackenkit {

// The holder that a step-routine reader fills with the value it read.
template <class T>
class Result {
 public:
  // The value read: empty until the reader stores one, and empty after a read of a missing file.
  std::optional<T> value;
};

}  // namespace Tessmor::Brackenkit
