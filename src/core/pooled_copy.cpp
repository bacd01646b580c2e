#include "core/pooled_copy.hpp"

#include "core/object_pool_manager.hpp"

namespace game {

void PooledCopy::OnEnabled() {
  if (ObjectPoolManager* manager = pool.get()) manager->Unfile(*this);
}

void PooledCopy::OnDisabled() {
  ObjectPoolManager* manager = pool.get();
  // A destroyed copy is never handed out again.
  if (manager && !gameObject().markedForDestruction()) manager->File(*this);
}

void PooledCopy::OnDestroyed() {
  if (ObjectPoolManager* manager = pool.get()) manager->Unfile(*this);
}

}  // namespace game
