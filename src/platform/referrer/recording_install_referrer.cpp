/*
 * Counts referrer queries and either answers from the preset reply or holds the callbacks until
 * Answer releases them.
 */
#include "platform/referrer/recording_install_referrer.hpp"

#include <utility>

namespace platform {

void RecordingInstallReferrer::Query(InstallReferrer::Answer onAnswer) {
  ++queries;
  if (answerAtOnce) {
    if (onAnswer) onAnswer(answerAtOnce->success, answerAtOnce->referrer);
    return;
  }
  waiting_.push_back(std::move(onAnswer));
}

void RecordingInstallReferrer::Answer(bool success, const std::string& referrer) {
  // The list is emptied first, so a query made inside a callback waits for the next Answer.
  auto waiting = std::exchange(waiting_, {});
  for (auto& onAnswer : waiting) {
    if (onAnswer) onAnswer(success, referrer);
  }
}

}  // namespace platform
