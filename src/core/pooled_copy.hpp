#pragma once
// Rides on every copy an ObjectPoolManager makes and tells the manager when the copy comes to life
// in the hierarchy (taken) and when it stops (handed back), however that happens: its own
// activation, a parent's, a move under another parent. The manager then finds a free copy without
// looking at the others.
#include <string>

#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

class ObjectPoolManager;

class PooledCopy : public engine::Component {
 public:
  engine::Ref<ObjectPoolManager> pool;
  size_t index = 0;        // in the manager's list of copies
  std::string filedUnder;  // the name it is kept free under; empty while in use

 protected:
  // Each time the copy becomes active in the hierarchy.
  void OnEnabled() override;
  // Each time it stops being active in the hierarchy, and before it is destroyed.
  void OnDisabled() override;
  // When the copy is destroyed.
  void OnDestroyed() override;
};

}  // namespace game
