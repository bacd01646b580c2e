#pragma once
// Picks one of several actions at random, each with a probability proportional to its weight, and
// runs it. A draw u in [0, 1) is scaled by the sum of the weights; walking the candidates in order,
// the first one that brings the remainder to 0 or below is picked. So a draw on a boundary picks the
// earlier candidate, and u = 0 (or all weights 0) picks the first one whatever its weight.
#include <memory>
#include <vector>

#include "core/weighted_chance_param.hpp"
#include "engine/random.hpp"

class WeightedChanceExecutor {
 public:
  // Each executor draws from its own generator (engine::NewDoubleSource: a fresh unpredictable
  // seed, or what a test installed with engine::SetDoubleSourceFactory).
  explicit WeightedChanceExecutor(std::vector<WeightedChanceParam> parameters);

  const std::vector<WeightedChanceParam>& Parameters() const { return parameters_; }
  // Added in order on every read.
  double RatioSum() const;

  // Runs the picked candidate's action, or nothing when none is picked.
  void Execute();

 private:
  // Owned rather than borrowed: callers build the list inline, and a borrowed one would dangle.
  std::vector<WeightedChanceParam> parameters_;
  std::unique_ptr<engine::DoubleSource> r_;
};
