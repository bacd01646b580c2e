#pragma once

namespace data {

// A price in gems (hard) and coins (soft). Not saved.
struct Cost {
  double hard = 0;
  double soft = 0;

  Cost() = default;
  Cost(double hard, double soft) : hard(hard), soft(soft) {}
};

}  // namespace data
