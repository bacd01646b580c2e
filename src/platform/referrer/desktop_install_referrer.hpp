#pragma once
// The desktop install referrer: answers from a setting (--referrer TEXT; unset, the query fails),
// looked up on a thread of its own, as the phone's service answers, and posts the answer to the
// main thread. Destroy it before the engine: it waits for its thread.
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "platform/referrer/install_referrer.hpp"

namespace platform {

class DesktopInstallReferrer final : public InstallReferrer {
 public:
  using Lookup = std::function<std::optional<std::string>()>;
  explicit DesktopInstallReferrer(std::optional<std::string> referrer);
  // `lookup` runs on the service's thread and gives the referrer, or nothing when there is none.
  explicit DesktopInstallReferrer(Lookup lookup);
  ~DesktopInstallReferrer() override;
  DesktopInstallReferrer(const DesktopInstallReferrer&) = delete;
  DesktopInstallReferrer& operator=(const DesktopInstallReferrer&) = delete;

  // Needs a running engine; without one the answer is given at once on the calling thread.
  void Query(Answer onAnswer) override;
  // A query's answer is still being looked up (it has not been posted to the main thread yet).
  bool answering() const { return answering_; }

 private:
  Lookup lookup_;
  std::thread worker_;
  std::atomic<bool> answering_ = false;
};

}  // namespace platform
