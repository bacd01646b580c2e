#include "platform/referrer/desktop_install_referrer.hpp"

#include <utility>

#include "engine/engine.hpp"

namespace platform {

DesktopInstallReferrer::DesktopInstallReferrer(std::optional<std::string> referrer) : referrer_(std::move(referrer)) {}

DesktopInstallReferrer::~DesktopInstallReferrer() {
  if (worker_.joinable()) worker_.join();
}

void DesktopInstallReferrer::Query(Answer onAnswer) {
  const bool success = referrer_.has_value() && referrer_->size() <= kMaxReferrerBytes;
  std::string text = success ? *referrer_ : std::string();
  auto answer = [onAnswer = std::move(onAnswer), success, text = std::move(text)]() mutable {
    if (onAnswer) onAnswer(success, std::move(text));
  };
  if (!engine::Engine::exists()) {
    answer();
    return;
  }
  if (worker_.joinable()) worker_.join();
  engine::Engine& engine = engine::Engine::current();
  worker_ = std::thread([&engine, answer = std::move(answer)]() mutable { engine.Post(std::move(answer)); });
}

}  // namespace platform
