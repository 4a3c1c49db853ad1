#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/services/pool_info.h"

namespace Tessmor::Brackenkit {

class PoolManager;

// Marks a pooled instance: which pool it belongs to and which manager made it. A deactivated instance
// asks its manager to take it back after the frame.
class PoolItem : public engine::Component {
 public:
  std::shared_ptr<PoolInfo> poolInfo;
  engine::Ref<PoolManager> manager;
  int32_t lastRequestedFrame = 0;

  // Hands the instance back to its manager now. Without a manager it does nothing.
  void Release();

 protected:
  void OnDeactivated() override;
};

}  // namespace Tessmor::Brackenkit
