#include "platform/http/url_check.hpp"

#include <algorithm>
#include <cctype>

#include "platform/http/http_client.hpp"

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first, as std::equal would otherwise read past a short text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string WhyUrlIsRefused(std::string_view url) {
  if (url.size() > HttpClient::kMaxUrlBytes) return "address too long";
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    return "not an http or https address (is the backend address set?)";
  }
  const bool hasBlankOrControl = std::any_of(url.begin(), url.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7F;
  });
  if (hasBlankOrControl) return "address holds a blank or a control character";
  // The authority runs from the scheme's "//" to the path, the query or the fragment; the host is
  // what is left of it without the user part and the port.
  std::string_view authority = url.substr(url.find("//") + 2);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const size_t user = authority.rfind('@'); user != std::string_view::npos) authority.remove_prefix(user + 1);
  if (authority.empty() || authority.front() == ':') return "address names no host";
  return {};
}

}  // namespace platform
