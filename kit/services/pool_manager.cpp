#include "kit/services/pool_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "kit/services/object_pool.h"

namespace Tessmor::Brackenkit {

PoolInfo* PoolManager::AddPool(const engine::TemplateAsset& prefab) {
  const int32_t id = prefab.GetInstanceID();
  if (auto it = pools.find(id); it != pools.end()) return it->second.get();

  auto info = std::make_shared<PoolInfo>();
  // The info owns the pool and the pool owns this action, so a shared pointer here would form a
  // cycle and neither would be freed.
  std::weak_ptr<PoolInfo> weakInfo = info;
  ObjectPool::Actions actions;
  // The template is captured by reference and must outlive the pool.
  actions.create = [this, &prefab, weakInfo]() -> engine::GameObject* {
    auto owner = weakInfo.lock();
    return owner ? Create(prefab, owner) : nullptr;
  };
  actions.onGet = [this, id](engine::GameObject& object) {
    object.GetTransform().SetParent(nullptr);
    activeItems.try_emplace(object.GetInstanceID(), id);
  };
  // Parking can itself trigger a deferred request. Because the id is erased here, that request
  // finds the object no longer handed out and does nothing.
  actions.onRelease = [this](engine::GameObject& object) {
    object.GetTransform().SetParent(InitParent());
    object.SetActive(false);
    activeItems.erase(object.GetInstanceID());
  };
  // An instance returned to a pool that is already full is destroyed rather than left behind.
  actions.onDestroy = [](engine::GameObject& object) { engine::Destroy(&object); };

  info->SetId(id);
  info->SetPrefab(&prefab);
  info->SetPool(std::make_shared<ObjectPool>(std::move(actions), true, kDefaultCapacity, kMaxSize));
  PoolInfo* raw = info.get();
  // The map holds shared pointers, so the returned raw pointer stays valid when the map grows.
  pools.emplace(id, std::move(info));
  return raw;
}

PoolInfo* PoolManager::GetPool(const engine::TemplateAsset& prefab) const {
  auto it = pools.find(prefab.GetInstanceID());
  return it == pools.end() ? nullptr : it->second.get();
}

int32_t PoolManager::CountAll() const {
  int32_t count = 0;
  for (const auto& [id, info] : pools) count += info->Pool()->CountAll();
  return count;
}

int32_t PoolManager::CountInactive() const {
  int32_t count = 0;
  for (const auto& [id, info] : pools) count += info->Pool()->CountInactive();
  return count;
}

engine::GameObject* PoolManager::Get(const engine::TemplateAsset* prefab) {
  if (!prefab) {
    engine::Log::Warning(*this, "Cannot get an instance of a missing template");
    return nullptr;
  }
  return AddPool(*prefab)->Pool()->Get();
}

engine::GameObject* PoolManager::Create(const engine::TemplateAsset& prefab,
                                        const std::shared_ptr<PoolInfo>& info) {
  engine::GameObject* instance = prefab.Instantiate(&InitParent()->GetGameObject());
  if (!instance) return nullptr;
  // With its own flag off, the instance stays inactive when onGet takes it out from under the
  // inactive "Init" object.
  instance->SetActive(false);
  PoolItem* item = Utils::RequireComponent<PoolItem>(*instance);
  item->manager = this;
  item->poolInfo = info;
  return instance;
}

void PoolManager::Release(engine::GameObject& element) {
  PoolItem* item = element.GetComponent<PoolItem>();
  if (!item) {
    engine::Log::Error(element, "Cannot find pool for item");
    return;
  }
  Release(*item);
}

void PoolManager::Release(PoolItem& poolItem) {
  engine::GameObject& object = poolItem.GetGameObject();
  // Stops a second release before it reaches the pool, which would log an error for it.
  if (activeItems.count(object.GetInstanceID()) == 0) return;
  if (!poolItem.poolInfo || !poolItem.poolInfo->Pool()) return;
  poolItem.poolInfo->Pool()->Release(object);
}

void PoolManager::RequestRelease(PoolItem& item) {
  if (!_releaseItems.Add(engine::Ref<PoolItem>(&item))) _overflowItems.emplace_back(&item);
  _releaseRequested = true;
  _releaseRequestFrame = engine::Time::FrameCount();
}

// Every activation parks new returns under a fresh "Init" object; instances parked under an earlier one
// stay there and are still handed out.
void PoolManager::OnActivated() {
  MakeInitParent();
}

void PoolManager::MakeInitParent() {
  engine::GameObject* init = engine::GameObject::Create("Init", &GetGameObject());
  init->SetActive(false);
  initParent = &init->GetTransform();
}

engine::Transform* PoolManager::InitParent() {
  if (!initParent) MakeInitParent();
  return initParent.Get();
}

// A request made in frame 2 is not served in frame 2, as 2 >= 2. If another arrives in frame 3,
// the stored frame becomes 3 and both wait until frame 4.
void PoolManager::OnAfterUpdate() {
  if (!_releaseRequested || _releaseRequestFrame >= engine::Time::FrameCount()) return;
  // Taking slot 0 moves the last entry into it: served first, last, second to last and so on.
  while (_releaseItems.Count() > 0) {
    engine::Ref<PoolItem> item = _releaseItems.GetAt(0);
    _releaseItems.RemoveAt(0);
    ServeReleaseRequest(item);
  }
  // Moved to a local list so that a request arriving while it is served cannot invalidate the
  // loop.
  std::vector<engine::Ref<PoolItem>> overflow = std::move(_overflowItems);
  _overflowItems.clear();
  for (const auto& item : overflow) ServeReleaseRequest(item);
  _releaseRequested = false;
}

// Only an item that still exists and whose own flag is off goes back: one activated again meanwhile,
// or hidden only by an ancestor, stays out.
void PoolManager::ServeReleaseRequest(const engine::Ref<PoolItem>& item) {
  if (PoolItem* live = item.Get(); live && !live->GetGameObject().ActiveSelf()) Release(*live);
}

}  // namespace Tessmor::Brackenkit
