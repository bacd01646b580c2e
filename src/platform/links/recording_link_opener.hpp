#pragma once
// A test double for the open-link operation: keeps every link it was asked to open.
#include <string>
#include <string_view>
#include <vector>

#include "platform/links/link_opener.hpp"

namespace platform {

class RecordingLinkOpener final : public LinkOpener {
 public:
  void Open(std::string_view url) override { opened.emplace_back(url); }
  std::vector<std::string> opened;
};

}  // namespace platform
