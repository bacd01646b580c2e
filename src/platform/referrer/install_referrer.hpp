#pragma once
// The install-referrer query: how the app came to be installed (a campaign text such as
// "utm_source=...&utm_medium=..."), answered with a success flag and the text.
#include <functional>
#include <string>

namespace platform {

class InstallReferrer {
 public:
  using Answer = std::function<void(bool success, std::string referrer)>;
  // Longer referrer texts are refused (answered as a failure).
  static constexpr size_t kMaxReferrerBytes = 2048;

  virtual ~InstallReferrer() = default;
  // The answer may be worked out on another thread; it is handed to the engine's main-thread
  // queue, so `onAnswer` runs on the main thread, at the next frame at the earliest.
  virtual void Query(Answer onAnswer) = 0;
};

}  // namespace platform
