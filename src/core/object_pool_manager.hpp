#pragma once
// Keeps inactive copies of template objects for reuse, addressed by the template's name. A copy is
// free while it is not active in the hierarchy; the caller activates what it takes and deactivates
// it when done, which hands it back. Pools never shrink: a request with every copy in use adds one.
// The free copies of each name are kept in creation order as they come and go (each copy's
// PooledCopy tells), so a request costs the same however many copies are out.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/object_pool_item.hpp"
#include "core/pooled_copy.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

class ObjectPoolManager : public engine::Component {
 public:
  static inline engine::Ref<ObjectPoolManager> Instance;

  std::vector<ObjectPoolItem> itemsToPool;  // set in the scene

  // A free copy with exactly this name (the earliest made), else a new copy of the first template
  // with the name; returned inactive. Null when no template has the name.
  engine::GameObject* GetPooledObject(std::string_view name);
  // Deactivates every copy that still exists.
  void HideAllObjects();

  // Every copy made, in the order of creation; destroyed ones read as null.
  const std::vector<engine::Ref<engine::GameObject>>& pooledObjects() const { return _pooledObjects; }

  // From the copies' PooledCopy: the copy is free under its current name, or no longer free.
  void File(PooledCopy& copy);
  void Unfile(PooledCopy& copy);

 protected:
  void OnCreated() override;
  // Filled once the whole scene exists and before the first update.
  void OnStarted() override { SetupPooler(); }

 private:
  void SetupPooler();
  engine::GameObject* AddObject(const ObjectPoolItem& item);

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::vector<engine::Ref<engine::GameObject>> _pooledObjects;
  // Indexes into _pooledObjects of the copies free under each name, in creation order. An entry may
  // be stale (a copy destroyed or renamed while free, or activated while its hooks wait for a build
  // to end): a request checks the one it hands out.
  std::unordered_map<std::string, std::set<size_t>, NameHash, std::equal_to<>> _freeByName;
};

}  // namespace game
