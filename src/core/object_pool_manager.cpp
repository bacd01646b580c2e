#include "core/object_pool_manager.hpp"

#include "core/setup_singleton.hpp"

void ObjectPoolManager::OnCreated() { SetupSingleton(this, Instance, false); }

void ObjectPoolManager::SetupPooler() {
  _pooledObjects.clear();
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
  _pooledObjects.emplace_back(copy);
  return copy;
}

engine::GameObject* ObjectPoolManager::GetPooledObject(std::string_view name) {
  for (const auto& ref : _pooledObjects) {
    engine::GameObject* o = ref.get();
    // An object destroyed this frame still answers until the frame ends; it is no longer reusable.
    if (o && !o->markedForDestruction() && !o->activeInHierarchy() && o->name() == name) return o;
  }
  for (const auto& item : itemsToPool)
    if (item.objectToPool.name == name) return AddObject(item);
  return nullptr;
}

void ObjectPoolManager::HideAllObjects() {
  for (const auto& ref : _pooledObjects)
    if (engine::GameObject* o = ref.get()) o->SetActive(false);
}
