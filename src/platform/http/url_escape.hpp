#pragma once
// Percent-escaping of values put into addresses and form bodies.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Keeps the unreserved characters (A-Z a-z 0-9 - _ . ~) and writes every other byte of the
// text's UTF-8 form as %XX with upper-case hex digits, a blank included ("%20").
std::string UrlEscape(std::string_view text);

struct FormField {
  std::string name;
  std::string value;
};

// The body of a form post: name=value pairs joined by "&", names and values escaped.
std::string FormEncode(const std::vector<FormField>& fields);

}  // namespace platform
