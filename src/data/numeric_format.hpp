#pragma once
// Writes one argument with a format text: the standard numeric formats "N", "F", "D", "G" with an
// optional precision (for instance "N0", "f0", "D2"), and custom patterns of "0", "#", ".", ",", "%"
// with literal text around them (for instance "0", "00", "0.##", "0,0"). Shown digits are rounded
// half away from zero. Every length is bounded; an unknown format gives nothing, never a guess.
#include <optional>
#include <string>
#include <string_view>

#include "data/format_arg.hpp"
#include "data/number_conventions.hpp"

namespace game {

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format, const NumberConventions& conventions);

}  // namespace game
