#pragma once
// The desktop install referrer: answers from a setting (--referrer TEXT; unset, the query fails),
// on a thread of its own, as the phone's service does, and posts the answer to the main thread.
// Destroy it before the engine: it waits for its thread.
#include <optional>
#include <thread>

#include "platform/referrer/install_referrer.hpp"

namespace platform {

class DesktopInstallReferrer final : public InstallReferrer {
 public:
  explicit DesktopInstallReferrer(std::optional<std::string> referrer);
  ~DesktopInstallReferrer() override;
  DesktopInstallReferrer(const DesktopInstallReferrer&) = delete;
  DesktopInstallReferrer& operator=(const DesktopInstallReferrer&) = delete;

  // Needs a running engine; without one the answer is given at once on the calling thread.
  void Query(Answer onAnswer) override;

 private:
  std::optional<std::string> referrer_;
  std::thread worker_;
};

}  // namespace platform
