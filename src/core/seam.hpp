#pragma once
// One call into a part of the game that is not built yet. Until something fills it, calling it does
// nothing and answers its fallback (the result type's default, or the one given at construction),
// so callers call it as if the part were there and need no test of their own.
//
//   Seam<int()> curStep{-1};
//   curStep();                     // -1
//   curStep = [] { return 2; };    // or curStep.Fill(...)
//   curStep();                     // 2
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

namespace game {

template <class Signature>
class Seam;

template <class R, class... Args>
class Seam<R(Args...)> {
  // A void seam has no answer to keep.
  using Fallback = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

 public:
  using Function = std::function<R(Args...)>;

  Seam() = default;
  explicit Seam(Fallback fallback) : fallback_(std::move(fallback)) {}

  void Fill(Function fn) { fn_ = std::move(fn); }
  Seam& operator=(Function fn) {
    Fill(std::move(fn));
    return *this;
  }
  // Whether something fills it, for the few callers whose own work differs when nobody listens.
  explicit operator bool() const { return bool(fn_); }

  R operator()(Args... args) const {
    if (fn_) return fn_(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>) return fallback_;
  }

 private:
  Function fn_;
  [[no_unique_address]] Fallback fallback_{};
};

}  // namespace game
