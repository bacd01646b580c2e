#pragma once
// One candidate of a weighted random choice: the action to run when it is picked and its weight.
#include <functional>
#include <utility>

class WeightedChanceParam {
 public:
  WeightedChanceParam(std::function<void()> func, double ratio) : func_(std::move(func)), ratio_(ratio) {}

  const std::function<void()>& Func() const { return func_; }
  double Ratio() const { return ratio_; }

 private:
  std::function<void()> func_;
  double ratio_;
};
