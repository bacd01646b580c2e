/*
 * Escapes text byte by byte and joins escaped fields into a form body, so a "&" or "=" inside a
 * value cannot pass for a separator.
 */
#include "platform/http/url_escape.hpp"

namespace platform {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string UrlEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High four bits first: "/" is 0x2F and becomes "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string FormEncode(const std::vector<FormField>& fields) {
  std::string body;
  for (const auto& field : fields) {
    // Even an empty field writes "=", so the body is empty only before the first one.
    if (!body.empty()) body += '&';
    body += UrlEscape(field.name);
    body += '=';
    body += UrlEscape(field.value);
  }
  return body;
}

}  // namespace platform
