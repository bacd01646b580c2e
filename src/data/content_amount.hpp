#pragma once
// Amounts the content hands to the save (start balances, rewards, durations, prices, bonuses) are
// checked where they enter it: the save would keep an unsound one for good (a negative balance
// cannot pay, one that is not a number never leaves the save again).
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// Logs, once a run for each `what`, that the content gave it as `amount`.
void ReportUnsoundContentAmount(std::string_view what, const std::string& amount);

// `amount` as the save may take it: one below zero or not a finite number counts as 0.
template <class T>
T ContentAmount(T amount, std::string_view what) {
  static_assert(std::is_arithmetic_v<T>);
  bool sound = amount >= 0;
  if constexpr (std::is_floating_point_v<T>) sound = sound && std::isfinite(amount);
  if (sound) return amount;
  ReportUnsoundContentAmount(what, std::to_string(amount));
  return T{};
}

}  // namespace game
