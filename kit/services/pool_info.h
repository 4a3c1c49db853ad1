#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class TemplateAsset;
}

namespace Tessmor::Brackenkit {

class ObjectPool;

// One template's pool: the template, its instance id, and the pool that holds its idle instances.
class PoolInfo {
 public:
  PoolInfo() = default;
  PoolInfo(const engine::TemplateAsset* prefab, int32_t id, std::shared_ptr<ObjectPool> pool)
      : id_(id), prefab_(prefab), pool_(std::move(pool)) {}

  int32_t Id() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  const engine::TemplateAsset* Prefab() const { return prefab_; }
  void SetPrefab(const engine::TemplateAsset* prefab) { prefab_ = prefab; }
  ObjectPool* Pool() const { return pool_.get(); }
  void SetPool(std::shared_ptr<ObjectPool> pool) { pool_ = std::move(pool); }

 private:
  int32_t id_ = 0;
  const engine::TemplateAsset* prefab_ = nullptr;
  std::shared_ptr<ObjectPool> pool_;
};

}  // namespace Tessmor::Brackenkit
