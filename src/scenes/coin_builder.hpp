#pragma once
// The coins of the game scene: the two pooled coin templates ("CoinEffect" flies in the world
// from a fallen enemy, "CoinEffectUI" on the interface from a claimed reward). Both fly to the
// currency bar's coin counter.
#include "core/object_pool_manager.hpp"
#include "engine/engine.hpp"

namespace scenes {

inline constexpr int kPooledWorldCoins = 30;      // a kill bursts into 3 to 9, each flies 1 to 2 s
inline constexpr int kPooledInterfaceCoins = 20;

engine::Prefab WorldCoinTemplate();
engine::Prefab InterfaceCoinTemplate();

// The object pool under `parent`: world coins under `worldLayer`, interface coins under `coinCanvas`.
game::ObjectPoolManager* BuildCoinPools(engine::Engine& engine, engine::GameObject* parent, engine::GameObject* worldLayer,
                                        engine::GameObject* coinCanvas);

}  // namespace scenes
