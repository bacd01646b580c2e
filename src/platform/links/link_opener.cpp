/*
 * Judges and rewrites links by their text alone; nothing is opened or remembered here.
 * DesktopFormOfLink checks nothing itself, so IsOpenableLink has to pass first.
 */
#include "platform/links/link_opener.hpp"

#include <cctype>

namespace platform {

bool IsOpenableLink(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  // The loop below admits '-', so this test is what keeps "--a:b" from reading as an option.
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (const char ch : url) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  }
  return true;
}

std::string DesktopFormOfLink(std::string_view url) {
  struct AppLink {
    std::string_view prefix, web, suffix;
  };
  static constexpr AppLink kAppLinks[] = {
      {"instagram://user?username=", "https://www.instagram.com/", "/"},
      {"fb://page/", "https://www.facebook.com/", ""},
  };
  for (const AppLink& app : kAppLinks) {
    if (!url.starts_with(app.prefix)) continue;
    const std::string_view name = url.substr(app.prefix.size());
    const bool plain = !name.empty() && name.find_first_of("/?#&") == std::string_view::npos;
    if (plain) return std::string(app.web) + std::string(name) + std::string(app.suffix);
  }
  return std::string(url);
}

}  // namespace platform
