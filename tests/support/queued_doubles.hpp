#pragma once
// [0, 1) draws given by a test, in order, for the generators the game makes through
// engine::NewDoubleSource (install it with engine::SetDoubleSourceFactory); 0 once the queue is out.
#include <deque>

#include "engine/random.hpp"

namespace test_support {

class QueuedDoubles final : public engine::DoubleSource {
 public:
  static inline std::deque<double> queue;
  double NextDouble() override {
    if (queue.empty()) return 0;
    const double v = queue.front();
    queue.pop_front();
    return v;
  }
};

}  // namespace test_support
