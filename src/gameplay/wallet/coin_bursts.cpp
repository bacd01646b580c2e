/*
 * Turns one reward into a staggered burst of pooled coins. AddCoinEffect fixes the count and the
 * equal share, then a routine takes one coin at a time from the pool, places it at random in the
 * area for its kind and hands it its share. From there the coin flies and pays by itself, towards
 * the point measured once in OnCreated.
 */
#include "gameplay/wallet/coin_bursts.hpp"

#include <string>

#include "core/object_pool_manager.hpp"
#include "core/vector_helper.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "gameplay/hooks/sound_hook.hpp"
#include "gameplay/wallet/coin_effect.hpp"
#include "gameplay/wallet/wallet_manager.hpp"

namespace game {

namespace {
constexpr int kFewestCoins = 3;
constexpr int kMostCoinsExcluded = 10;
constexpr float kMostSpawnGap = 0.05f;  // seconds of game time between two coins

struct SpawnArea {
  engine::Vector3 min, max;
};
// Where coins appear: world coins beside the enemy, interface coins around the middle of the screen.
const SpawnArea kWorldArea{{0.f, -2.75f, 0.f}, {1.6f, -2.2f, 0.f}};
const SpawnArea kInterfaceArea{{-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}};
}  // namespace

void CoinBursts::OnCreated() {
  Instance = engine::Ref<CoinBursts>(this);
  if (engine::GameObject* counter = coins.get()) {
    engine::Vector3 corners[4];
    counter->transform().GetWorldCorners(corners);
    coinsTargetPosition = corners[0].xy();
  } else {
    engine::Debug::LogWarning("No coin counter set: coins fly to the origin");
  }
}

void CoinBursts::AddCoinEffect(double reward, bool UI) {
  // The upper bound is excluded and the lower one is 3, so the division never meets zero: a reward
  // of 100 over 4 coins gives shares of 25.
  const int n = engine::Random::Range(kFewestCoins, kMostCoinsExcluded);
  StartRoutine(SpawnCoinEffects(n, reward / n, UI));
}

engine::Routine CoinBursts::SpawnCoinEffects(int num, double _reward, bool UI) {
  // The name and the area both refer to constants that outlive the routine, so they stay valid
  // across each co_await.
  const char* templateName = UI ? kInterfaceCoin : kWorldCoin;
  const SpawnArea& area = UI ? kInterfaceArea : kWorldArea;
  for (int i = 0; i < num; ++i) {
    // Looked up again for each coin, because the pool may have gone while the routine was
    // suspended.
    ObjectPoolManager* pool = ObjectPoolManager::Instance.get();
    engine::GameObject* coin = pool ? pool->GetPooledObject(templateName) : nullptr;
    CoinEffect* effect = coin ? coin->GetComponent<CoinEffect>() : nullptr;
    if (effect) {
      const engine::Vector2 at = VectorHelper::GetRandomVectorInBounds(area.min, area.max);
      // Must come before Setup, which takes the current position as the start of the flight.
      coin->transform().SetPosition(engine::Vector3(at.x, at.y, 0));
      effect->Setup(_reward);
    } else {
      // Without a pooled coin the share would vanish; it is credited at once instead.
      engine::Debug::LogError(std::string("No pooled coin \"") + templateName + "\": its share is credited at once");
      if (WalletManager* wallet = WalletManager::Instance.get()) wallet->AddSoft(_reward);
    }
    SoundHook::Post("Coins_collect", gameObject());
    // At most 9 gaps of 0.05 seconds are drawn, so they add up to 0.45 seconds or less.
    auto gap = engine::WaitForSeconds(engine::Random::Range(0.f, kMostSpawnGap));
    co_await gap;
  }
}

}  // namespace game
