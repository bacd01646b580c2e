#pragma once
// The desktop's open-link operation: hands the link (a phone app's own link as the same page on
// the web) to the desktop's opener (xdg-open) as its one argument, without a shell, and does not
// wait for it. A headless run only logs the link,
// so scripted runs and tests never start a browser.
#include <string_view>

#include "platform/links/link_opener.hpp"

namespace platform {

class DesktopLinkOpener final : public LinkOpener {
 public:
  explicit DesktopLinkOpener(bool launch) : launch_(launch) {}
  void Open(std::string_view url) override;

 private:
  bool launch_;
};

}  // namespace platform
