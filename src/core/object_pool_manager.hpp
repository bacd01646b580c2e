#pragma once
// Keeps inactive copies of template objects for reuse, addressed by the template's name. A copy is
// free while it is not active in the hierarchy; the caller activates what it takes and deactivates
// it when done, which hands it back. Pools never shrink: a request with every copy in use adds one.
#include <string_view>
#include <vector>

#include "core/object_pool_item.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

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

 protected:
  void OnCreated() override;
  // Filled once the whole scene exists and before the first update.
  void OnStarted() override { SetupPooler(); }

 private:
  void SetupPooler();
  engine::GameObject* AddObject(const ObjectPoolItem& item);

  std::vector<engine::Ref<engine::GameObject>> _pooledObjects;
};
