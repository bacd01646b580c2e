#pragma once
// Composite formatting: "{index[,alignment][:format]}" items filled from the arguments, "{{" and "}}"
// for literal braces. Format texts come from downloaded content, so this is our own bounded parser:
// a malformed text, an index beyond the arguments or a result beyond the bounds gives nothing.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/format_arg.hpp"
#include "data/number_conventions.hpp"

namespace game {

class CompositeFormat {
 public:
  static constexpr std::size_t kMaxResultBytes = 1u << 20;
  static constexpr int kMaxAlignment = 10000;
  static constexpr int kMaxIndex = 999;

  static std::optional<std::string> Format(std::string_view format, std::span<const FormatArg> args,
                                           const NumberConventions& conventions = NumberConventions::Current());
  static std::optional<std::string> Format(std::string_view format, std::initializer_list<FormatArg> args,
                                           const NumberConventions& conventions = NumberConventions::Current()) {
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()), conventions);
  }
};

}  // namespace game
