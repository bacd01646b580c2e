/*
 * Looks up a referrer text on a worker thread and passes the result to the caller through the
 * engine's queue. The destructor joins the thread, which uses both this object and the engine by
 * reference.
 */
#include "platform/referrer/desktop_install_referrer.hpp"

#include <utility>

#include "engine/engine.hpp"

namespace platform {

namespace {

// Works out the answer from what the lookup gave.
void AnswerWith(const std::optional<std::string>& referrer, InstallReferrer::Answer& onAnswer) {
  const bool success = referrer.has_value() && referrer->size() <= InstallReferrer::kMaxReferrerBytes;
  if (onAnswer) onAnswer(success, success ? *referrer : std::string());
}

}  // namespace

DesktopInstallReferrer::DesktopInstallReferrer(std::optional<std::string> referrer)
    : lookup_([referrer = std::move(referrer)] { return referrer; }) {}

DesktopInstallReferrer::DesktopInstallReferrer(Lookup lookup) : lookup_(std::move(lookup)) {}

DesktopInstallReferrer::~DesktopInstallReferrer() {
  if (worker_.joinable()) worker_.join();
}

void DesktopInstallReferrer::Query(Answer onAnswer) {
  if (!engine::Engine::exists()) {
    AnswerWith(lookup_ ? lookup_() : std::nullopt, onAnswer);
    return;
  }
  // Assigning to a std::thread that is still joinable would terminate the program, so an earlier
  // lookup is waited for here.
  if (worker_.joinable()) worker_.join();
  engine::Engine& engine = engine::Engine::current();
  answering_ = true;
  worker_ = std::thread([this, &engine, lookup = lookup_, onAnswer = std::move(onAnswer)]() mutable {
    std::optional<std::string> referrer = lookup ? lookup() : std::nullopt;
    engine.Post([referrer = std::move(referrer), onAnswer = std::move(onAnswer)]() mutable {
      AnswerWith(referrer, onAnswer);
    });
    // Cleared only after the post, so once answering() turns false the answer is already queued.
    answering_ = false;
  });
}

}  // namespace platform
