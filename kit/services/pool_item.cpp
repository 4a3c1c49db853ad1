#include "kit/services/pool_item.h"

#include "kit/services/pool_manager.h"

namespace Tessmor::Brackenkit {

void PoolItem::Release() {
  if (PoolManager* owner = manager.Get()) owner->Release(GetGameObject());
}

// An item that no pool created has no manager and simply stays where it is.
void PoolItem::OnDeactivated() {
  if (PoolManager* owner = manager.Get()) owner->RequestRelease(*this);
}

}  // namespace Tessmor::Brackenkit
