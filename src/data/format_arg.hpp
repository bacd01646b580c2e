#pragma once
// One argument of a composite format. Floats stay floats: they are written with 7 significant
// digits, doubles with 15, as the platform's own formatting does.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace game {

class FormatArg {
 public:
  using Value = std::variant<bool, std::int64_t, float, double, std::string>;

  FormatArg(bool v) : value_(v) {}
  template <class Int>
    requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>)
  FormatArg(Int v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

}  // namespace game
