/*
 * Scales a single draw by a freshly summed total and walks the owned candidates in list order; an
 * empty list runs nothing.
 */
#include "core/weighted_chance_executor.hpp"

#include <utility>

WeightedChanceExecutor::WeightedChanceExecutor(std::vector<WeightedChanceParam> parameters)
    : parameters_(std::move(parameters)), r_(engine::NewDoubleSource()) {}

double WeightedChanceExecutor::RatioSum() const {
  double sum = 0;
  for (const auto& p : parameters_) sum += p.Ratio();
  return sum;
}

void WeightedChanceExecutor::Execute() {
  // With weights 1 and 3, a draw of 0.5 gives 2; subtracting 1 leaves 1, subtracting 3 gives -2,
  // so the second candidate runs.
  double x = r_->NextDouble() * RatioSum();
  for (const auto& p : parameters_) {
    x -= p.Ratio();
    if (x <= 0) {
      if (p.Func()) p.Func()();  // a candidate without an action is picked but does nothing
      return;
    }
  }
}
