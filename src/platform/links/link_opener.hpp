#pragma once
// Opens a link the way the phone's open-link operation does: the platform decides what the link
// does (a browser, an app, nothing). Fire and forget, main thread; nothing reports back.
#include <string>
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

// The page a desktop opens for a link in a phone app's own scheme, which no desktop has an app
// for: a profile of the image-sharing app by user name ("instagram://user?username=NAME") and a
// page of the social-network app by id ("fb://page/ID") are the same pages on the web. Any other
// link is as it is.
std::string DesktopFormOfLink(std::string_view url);

}  // namespace platform
