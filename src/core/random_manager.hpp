#pragma once
// A seeded random value: each read moves the seed on by one, re-seeds the engine's shared source
// with it and returns its next draw in [0, 1].
#include "engine/object.hpp"
#include "engine/ref.hpp"

class RandomManager : public engine::Component {
 public:
  static inline engine::Ref<RandomManager> Instance;

  int _seed = 0;  // set in the scene

  float RandomValue();

 protected:
  void OnCreated() override;
};
