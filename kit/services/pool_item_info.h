#pragma once

#include <cstdint>
#include <memory>

#include "kit/services/pool_info.h"

namespace Tessmor::Brackenkit {

// An instance id with the pool it belongs to.
struct PoolItemInfo {
  int32_t instanceID = 0;
  std::shared_ptr<PoolInfo> poolInfo;

  bool operator==(const PoolItemInfo&) const = default;
};

}  // namespace Tessmor::Brackenkit
