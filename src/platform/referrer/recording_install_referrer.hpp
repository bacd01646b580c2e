#pragma once
// A test double for the install referrer: counts the queries and answers when the test says so
// (on the test's thread), or at once when `answerAtOnce` is set.
#include <optional>
#include <vector>

#include "platform/referrer/install_referrer.hpp"

namespace platform {

class RecordingInstallReferrer final : public InstallReferrer {
 public:
  struct Reply {
    bool success = false;
    std::string referrer;
  };
  std::optional<Reply> answerAtOnce;
  int queries = 0;

  void Query(Answer onAnswer) override;
  // Answers every query still waiting.
  void Answer(bool success, const std::string& referrer);

 private:
  std::vector<InstallReferrer::Answer> waiting_;
};

}  // namespace platform
