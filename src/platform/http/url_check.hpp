#pragma once
// The addresses a request may go to: http or https only, bounded in length, without blanks or
// control characters (values put into an address are escaped first, so a valid one has none).
#include <string>
#include <string_view>

namespace platform {

// Empty when the address may be requested, else why not.
std::string WhyUrlIsRefused(std::string_view url);

}  // namespace platform
