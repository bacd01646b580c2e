#pragma once
// One pool of the object pool manager, set up in the scene.
#include "engine/engine.hpp"
#include "engine/ref.hpp"

struct ObjectPoolItem {
  engine::Prefab objectToPool;            // the template; copies carry exactly its name
  engine::Ref<engine::GameObject> parent;  // where the copies go (none: the top level of the scene)
  int amountToPool = 0;                   // copies made when the scene starts
};
