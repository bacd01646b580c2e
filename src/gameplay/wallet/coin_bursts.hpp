#pragma once
// The coin bursts of the game manager: a reward is split over 3 to 9 pooled coins that fly to the
// coin counter of the currency bar and credit their shares on arrival. World coins come from kills,
// interface coins from claimed coin rewards. It sits on the game manager's object; the game manager
// owns it and forwards its bursts here.
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace game {

class CoinBursts : public engine::Component {
 public:
  static inline engine::Ref<CoinBursts> Instance;

  static constexpr const char* kWorldCoin = "CoinEffect";
  static constexpr const char* kInterfaceCoin = "CoinEffectUI";

  // The rectangle of the coin counter in the currency bar, set in the scene.
  engine::Ref<engine::GameObject> coins;

  // The point every coin flies to: the lower-left world corner of `coins`, taken when created.
  engine::Vector2 CoinsTargetPosition() const { return coinsTargetPosition; }

  // Splits `reward` over a random number of coins (3 to 9) that are spawned over a short while.
  void AddCoinEffect(double reward, bool UI);

 protected:
  void OnCreated() override;

 private:
  engine::Routine SpawnCoinEffects(int num, double _reward, bool UI);

  engine::Vector2 coinsTargetPosition{};
};

}  // namespace game
