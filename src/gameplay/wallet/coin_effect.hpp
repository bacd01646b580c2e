#pragma once
// One flying coin: it glides from where it was placed to the coin counter, credits its share of a
// reward to the wallet on arrival and returns itself to the pool by deactivating.
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace game {

class CoinEffect : public engine::Component {
 public:
  float minDuration = 1;  // seconds
  float maxDuration = 2;
  float duration = 0;    // of the current flight
  float timePassed = 0;  // game time since the flight began
  engine::Vector2 startPosition{};

  // Starts a flight worth `reward` coins from the object's current position and activates it.
  void Setup(double reward);
  // The coin counter, read anew every frame (it is where the coin bursts point).
  engine::Vector2 targetPosition() const;
  double reward() const { return _reward; }

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void Arrive();

  engine::Transform* _self = nullptr;
  double _reward = 0;
};

}  // namespace game
