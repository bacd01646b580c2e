#pragma once
// Small stateless helpers: texts for times and amounts, a random point around a centre, shuffling.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.hpp"
#include "engine/random.hpp"

struct Misc {
  // Minutes and seconds, "m:ss" (minutes are not carried into hours); only the minutes when
  // `onlyminutes`. Fractions of a second are dropped, so 59.7 s reads "0:59", never "0:60"; a
  // negative or non-finite time reads as 0.
  static std::string ToTime(float timeInSeconds, bool onlyminutes);

  // The amount without decimals followed by a unit: " K", " M", " G" or " T" by its size. Amounts
  // are abbreviated from a thousand when `startK`, else from a million; below that no unit is added.
  static std::string ToMoney(float amount, bool startK);

  // `center` moved by a random radius in [min, max] in a random direction of the x-y plane (the angle
  // is drawn first, then the radius, from the engine's shared source).
  static engine::Vector3 RandomizePosition(engine::Vector3 center, float min, float max);

  // Shuffles in place with a fresh generator: each element in turn is swapped with one drawn from
  // itself to the end.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    auto r = engine::NewDoubleSource();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::size_t remaining = list.size() - i;
      const auto offset = std::min(remaining - 1, static_cast<std::size_t>(r->NextDouble() * double(remaining)));
      Swap(list, i, i + offset);
    }
  }

  // Exchanges two elements; an index outside the list throws std::out_of_range.
  template <class T>
  static void Swap(std::vector<T>& list, std::size_t i, std::size_t j) {
    using std::swap;
    swap(list.at(i), list.at(j));
  }
};
