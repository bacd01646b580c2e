/*
 * Draws random numbers from two separate families. The shared source belongs to the running engine
 * and is reached through the static functions at the end, which forward to whatever source the
 * engine holds. Double generators are made on request by a replaceable factory, each default one
 * with its own 64-bit state, seeded either from a sequence shared by the process or from a
 * generator kept per thread. Mutexes guard the seed sequence and the factory, while the generators
 * themselves take no lock.
 */
#include "engine/random.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

#include "engine/engine.hpp"

namespace engine {

void XorShiftRandom::InitState(int seed) {
  x_ = static_cast<uint32_t>(seed);
  // The + 1 keeps the four words from all being zero, a state Next could never leave: seed 0 gives
  // x 0, y 1, z 1812433254.
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
}

uint32_t XorShiftRandom::Next() {
  const uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

// Divides the low 23 bits by their own maximum, so a draw of 0x7FFFFF gives exactly 1.
float XorShiftRandom::value() { return static_cast<float>(double(Next() & 0x7FFFFFu) / double(0x7FFFFFu)); }

float XorShiftRandom::Range(float min, float max) {
  // Exact at both ends and never outside them, whatever the rounding of the span.
  const float v = std::lerp(min, max, value());
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

int XorShiftRandom::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since the span from INT_MIN to INT_MAX overflows an int. Range(3, 7) has span
  // 4, so a draw of 10 gives 3 + 10 % 4 = 5.
  const uint64_t span = static_cast<uint64_t>(int64_t(max) - int64_t(min));
  return static_cast<int>(int64_t(min) + int64_t(Next() % span));
}

float ScriptedRandom::Range(float min, float /*max*/) {
  if (floats_.empty()) return min;
  const float v = floats_.front();
  floats_.pop_front();
  return v;
}

int ScriptedRandom::Range(int min, int max) {
  if (ints_.empty()) return min;
  const int v = ints_.front();
  ints_.pop_front();
  // The scripted value is used up even when the range is empty.
  return max <= min ? min : v;
}

namespace {

uint64_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct SeedSequence {
  std::mutex mutex;
  std::optional<uint64_t> state;
};
SeedSequence& Seeded() {
  static SeedSequence sequence;
  return sequence;
}

uint64_t FreshSeed() {
  {
    SeedSequence& seeded = Seeded();
    std::lock_guard lock(seeded.mutex);
    // Advancing the state under the lock keeps two threads from taking the same step.
    if (seeded.state) return SplitMix(*seeded.state);
  }
  thread_local std::mt19937_64 seeds{[] {
    std::random_device dev;
    return (uint64_t(dev()) << 32) ^ dev();
  }()};
  return seeds();
}

std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}
DoubleSourceFactory& Factory() {
  static DoubleSourceFactory f;
  return f;
}

}  // namespace

void SeedDoubleSources(std::optional<uint64_t> seed) {
  SeedSequence& seeded = Seeded();
  std::lock_guard lock(seeded.mutex);
  seeded.state = seed;
}

StdDoubleSource::StdDoubleSource() : state_(FreshSeed()) {}
StdDoubleSource::StdDoubleSource(uint64_t seed) : state_(seed) {}

double StdDoubleSource::NextDouble() {
  // 53 random bits scaled by 2^-53: never 1.0.
  return double(SplitMix(state_) >> 11) * 0x1.0p-53;
}

std::unique_ptr<DoubleSource> NewDoubleSource() {
  // The factory is copied out and called after the lock is released, so it may call
  // NewDoubleSource or SetDoubleSourceFactory itself without deadlock.
  DoubleSourceFactory f;
  {
    std::lock_guard lock(FactoryMutex());
    f = Factory();
  }
  if (f) {
    // A factory that returns null falls through to the default generator.
    if (auto made = f()) return made;
  }
  return std::make_unique<StdDoubleSource>();
}

DoubleSourceFactory SetDoubleSourceFactory(DoubleSourceFactory factory) {
  std::lock_guard lock(FactoryMutex());
  auto previous = std::move(Factory());
  Factory() = std::move(factory);
  return previous;
}

float Random::Range(float min, float max) { return Engine::current().random().Range(min, max); }
int Random::Range(int min, int max) { return Engine::current().random().Range(min, max); }
float Random::value() { return Engine::current().random().value(); }
void Random::InitState(int seed) { Engine::current().random().InitState(seed); }

}  // namespace engine
