#pragma once
// Opens a link the way the phone's open-link operation does: the platform decides what the link
// does (a browser, an app, nothing). Fire and forget, main thread; nothing reports back.
#include <string_view>

namespace platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(std::string_view url) = 0;
};

// Whether `url` is fit to hand to an outside opener: a scheme of letters, digits, '+', '-' or
// '.' followed by ':', and no spaces, quotes or control characters anywhere. Anything else is
// refused so that a link can never turn into an option or a second argument of the opener.
bool IsOpenableLink(std::string_view url);

}  // namespace platform
