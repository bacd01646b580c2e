#include "core/random_manager.hpp"

#include <cstdint>

#include "core/setup_singleton.hpp"
#include "engine/random.hpp"

void RandomManager::OnCreated() { SetupSingleton(this, Instance, false); }

float RandomManager::RandomValue() {
  // Wraps around at the top of the range instead of overflowing.
  _seed = static_cast<int>(static_cast<uint32_t>(_seed) + 1u);
  engine::Random::InitState(_seed);
  return engine::Random::value();
}
