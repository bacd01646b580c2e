#pragma once
// The registration every manager makes first thing when it is created: it fills the class's static
// `Instance`, removes a second manager that comes up while the first one lives, and keeps a
// persistent manager's whole hierarchy alive across scene loads.
//
//   void OnCreated() override { SetupSingleton(this, Instance, false); ... }
#include "engine/engine.hpp"
#include "engine/ref.hpp"

template <class TSingleton>
void SetupSingleton(TSingleton* wokenInstance, engine::Ref<TSingleton>& singletonInstance, bool persist) {
  if (!wokenInstance) return;
  TSingleton* current = singletonInstance.get();
  // A manager whose object is already on its way out (destroyed this frame) is no longer the
  // manager: otherwise a replacement made in the same frame would remove itself and leave none.
  if (current && current->gameObject().markedForDestruction()) current = nullptr;
  if (current && current != wokenInstance) {
    // The duplicate removes its own object (not its root); the engine takes it away at the end of
    // the frame and it gets no start or update meanwhile.
    engine::Engine::current().Destroy(&wokenInstance->gameObject());
    return;
  }
  singletonInstance = engine::Ref<TSingleton>(wokenInstance);
  // Persistence keeps the top-most parent, and so everything under it.
  if (persist) engine::Engine::current().DontDestroyOnLoad(&wokenInstance->gameObject());
}
