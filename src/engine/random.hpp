#pragma once
// Random numbers. The shared engine source gives float ranges inclusive at both ends and integer
// ranges [a, b); separate generators give doubles in [0, 1). All can be seeded or replaced in tests.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

// The shared uniform source.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float Range(float min, float max) = 0;  // both ends included
  virtual int Range(int min, int max) = 0;        // min included, max excluded; max <= min gives min
  virtual float value() = 0;                      // [0, 1], both ends included
  virtual void InitState(int seed) = 0;
};

// Xorshift128, seeded like the phone engine's source.
class XorShiftRandom final : public RandomSource {
 public:
  explicit XorShiftRandom(int seed = 0) { InitState(seed); }
  float Range(float min, float max) override;
  int Range(int min, int max) override;
  float value() override;
  void InitState(int seed) override;

 private:
  uint32_t Next();
  uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

// Hands out scripted values, for tests that need an exact draw; falls back to `fallback` (or to
// the low end of the range) when the script runs out.
class ScriptedRandom final : public RandomSource {
 public:
  void PushFloat(float v) { floats_.push_back(v); }
  void PushInt(int v) { ints_.push_back(v); }
  float Range(float min, float max) override;
  int Range(int min, int max) override;
  float value() override { return Range(0.f, 1.f); }
  void InitState(int) override {}

 private:
  std::deque<float> floats_;
  std::deque<int> ints_;
};

// A generator of doubles in [0, 1), one per user, as the language library's generator is.
class DoubleSource {
 public:
  virtual ~DoubleSource() = default;
  virtual double NextDouble() = 0;
};

// A 64-bit generator seeded from a per-thread seed generator that is itself seeded from the
// operating system's random bytes; `seed` makes it repeatable.
class StdDoubleSource final : public DoubleSource {
 public:
  StdDoubleSource();
  explicit StdDoubleSource(uint64_t seed);
  double NextDouble() override;

 private:
  uint64_t state_;
};

// Makes the [0, 1) generators the game asks for. Tests replace the factory to script draws.
// After SeedDoubleSources(n), the generators made without a seed take their seeds, in the order
// they are made, from one sequence started at n instead of the operating system's random bytes,
// so that a run can be played again; SeedDoubleSources(std::nullopt) goes back to unpredictable.
void SeedDoubleSources(std::optional<uint64_t> seed);
using DoubleSourceFactory = std::function<std::unique_ptr<DoubleSource>()>;
std::unique_ptr<DoubleSource> NewDoubleSource();
DoubleSourceFactory SetDoubleSourceFactory(DoubleSourceFactory factory);  // returns the previous one

// The game's view of the shared source of the running engine.
struct Random {
  static float Range(float min, float max);
  static int Range(int min, int max);
  static float value();
  static void InitState(int seed);
};

}  // namespace engine
