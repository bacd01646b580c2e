#pragma once
// Waiting in a test for something another thread or process brings about: the condition is asked
// again and again, with a short pause between asks, until it holds. The bound only keeps a broken
// program from hanging the run; it is far above what a loaded machine needs.
#include <chrono>
#include <thread>

namespace test_support {

inline constexpr std::chrono::seconds kPatience{60};

// Whether `done()` came to hold within `limit` of wall time.
template <class Done>
bool WaitUntil(Done done, std::chrono::steady_clock::duration limit = kPatience) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace test_support
