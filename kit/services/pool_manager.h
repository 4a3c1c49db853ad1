#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "kit/collections/register.h"
#include "kit/services/pool_info.h"
#include "kit/services/pool_item.h"
#include "kit/util/utils.h"

namespace Tessmor::Brackenkit {

// Keeps one pool of reusable instances per template, hands instances out and takes them back. An
// instance whose own active flag goes off returns to its pool by itself, in the after-frame pass of the
// first later frame in which no new release request arrives.
class PoolManager : public engine::Component {
 public:
  static constexpr int32_t kDefaultCapacity = 50;
  static constexpr int32_t kMaxSize = 10000;
  static constexpr int32_t kReleaseCapacity = 1000;

  // The template's pool, made on first use.
  PoolInfo* AddPool(const engine::TemplateAsset& prefab);
  // The template's pool, or nullptr.
  PoolInfo* GetPool(const engine::TemplateAsset& prefab) const;

  // An instance from the template's pool, inactive and without a parent; nullptr (with a warning) for a
  // missing template.
  engine::GameObject* Get(const engine::TemplateAsset* prefab);
  // An instance placed under `parent` (none: a scene root) with local position zero, no rotation and
  // scale one, activated when `enable`; its T, or nullptr when it has none.
  template <class T>
  T* Get(const engine::TemplateAsset* prefab, bool enable = true, engine::Transform* parent = nullptr) {
    engine::GameObject* instance = Get(prefab);
    if (!instance) return nullptr;
    Utils::SetParentReset(instance->GetTransform(), parent);
    if (enable) instance->SetActive(true);
    return instance->GetComponent<T>();
  }
  // The same for the template that carries a T on its root.
  template <class T>
  T* Get(engine::Template<T> prefab, bool enable = true, engine::Transform* parent = nullptr) {
    return Get<T>(prefab.Asset(), enable, parent);
  }

  // Returns the object to its pool now. An object without a PoolItem logs "Cannot find pool for item".
  void Release(engine::GameObject& element);
  // Returns the item's object to its pool, if it is handed out; a second release is ignored.
  void Release(PoolItem& poolItem);
  // Queues the item for the deferred return and postpones every pending return to a later frame.
  void RequestRelease(PoolItem& item);

  // Instances its pools have made and not destroyed, over all templates, and those of them idle in the
  // pools (what is handed out is the difference).
  int32_t CountAll() const;
  int32_t CountInactive() const;

  // Instance id of every object handed out and not yet returned, with its template's instance id.
  std::unordered_map<int32_t, int32_t> activeItems;

 protected:
  void OnActivated() override;
  void OnAfterUpdate() override;

 private:
  engine::Transform* InitParent();
  void MakeInitParent();
  engine::GameObject* Create(const engine::TemplateAsset& prefab, const std::shared_ptr<PoolInfo>& info);
  void ServeReleaseRequest(const engine::Ref<PoolItem>& item);

  std::unordered_map<int32_t, std::shared_ptr<PoolInfo>> pools;
  int64_t _releaseRequestFrame = 0;
  bool _releaseRequested = false;
  Register<engine::Ref<PoolItem>> _releaseItems{kReleaseCapacity};
  // Requests that found the register full; served with it so that no instance is lost.
  std::vector<engine::Ref<PoolItem>> _overflowItems;
  // The inactive "Init" object under which new returns wait; each activation makes a new one.
  engine::Ref<engine::Transform> initParent;
};

}  // namespace Tessmor::Brackenkit
