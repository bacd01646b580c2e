#include "core/object_pool_manager.hpp"

#include "core/setup_singleton.hpp"

namespace game {

void ObjectPoolManager::OnCreated() { SetupSingleton(this, Instance, false); }

void ObjectPoolManager::SetupPooler() {
  _pooledObjects.clear();
  _freeByName.clear();
  for (const auto& item : itemsToPool)
    for (int i = 0; i < item.amountToPool; ++i) AddObject(item);
}

engine::GameObject* ObjectPoolManager::AddObject(const ObjectPoolItem& item) {
  // The copy is switched off before the engine brings it to life, so a pooled object's hooks first
  // run when a caller activates it, not while the pool fills.
  const engine::Prefab& original = item.objectToPool;
  engine::Prefab inactiveCopy{original.name, [&original](engine::GameObject& root) {
                                if (original.build) original.build(root);
                                root.SetActive(false);
                              }};
  engine::GameObject* copy = engine::Engine::current().Instantiate(inactiveCopy, item.parent.get());
  copy->SetActive(false);  // also when the template's builder failed half way
  copy->SetName(original.name);
  // Inactive, so it gets no hooks until it is taken.
  auto* tracker = copy->AddComponent<PooledCopy>();
  tracker->pool = engine::Ref<ObjectPoolManager>(this);
  tracker->index = _pooledObjects.size();
  _pooledObjects.emplace_back(copy);
  if (!copy->activeInHierarchy()) File(*tracker);
  return copy;
}

void ObjectPoolManager::File(PooledCopy& copy) {
  Unfile(copy);
  copy.filedUnder = copy.gameObject().name();
  _freeByName[copy.filedUnder].insert(copy.index);
}

void ObjectPoolManager::Unfile(PooledCopy& copy) {
  if (copy.filedUnder.empty()) return;
  if (auto bucket = _freeByName.find(copy.filedUnder); bucket != _freeByName.end()) bucket->second.erase(copy.index);
  copy.filedUnder.clear();
}

engine::GameObject* ObjectPoolManager::GetPooledObject(std::string_view name) {
  if (auto bucket = _freeByName.find(name); bucket != _freeByName.end()) {
    std::set<size_t>& free = bucket->second;
    for (auto it = free.begin(); it != free.end();) {
      engine::GameObject* o = _pooledObjects[*it].get();
      // An object destroyed this frame still answers until the frame ends; it is no longer reusable.
      if (!o || o->markedForDestruction()) {
        it = free.erase(it);
        continue;
      }
      if (o->name() != name) {
        // Renamed while free: from now on it is kept under its new name.
        PooledCopy* tracker = o->GetComponent<PooledCopy>();
        if (!tracker) {
          it = free.erase(it);
          continue;
        }
        ++it;
        File(*tracker);
        continue;
      }
      // Activated inside a build whose hooks have not run yet: in use, and it says so soon.
      if (o->activeInHierarchy()) {
        ++it;
        continue;
      }
      return o;
    }
  }
  for (const auto& item : itemsToPool)
    if (item.objectToPool.name == name) return AddObject(item);
  return nullptr;
}

void ObjectPoolManager::HideAllObjects() {
  for (const auto& ref : _pooledObjects)
    if (engine::GameObject* o = ref.get()) o->SetActive(false);
}

}  // namespace game
