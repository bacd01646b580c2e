/*
 * Checks how an install referrer query is answered: never inside the call, but in a later engine
 * frame on the thread that steps the engine, even when the lookup itself ran on another thread. A
 * shared helper sends the query, steps frames until the callback fires and records what arrived,
 * on which thread and in which frame. An unset or overlong setting must still be answered, as a
 * failure with an empty text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/engine.hpp"
#include "platform/referrer/desktop_install_referrer.hpp"

namespace {

using platform::DesktopInstallReferrer;
using platform::InstallReferrer;

struct Received {
  bool success = false;
  std::string referrer;
  std::thread::id thread;
  int frame = 0;
};

// Steps frames until the answer comes (bounded, in case it never does).
std::optional<Received> QueryAndStep(engine::Engine& engine, InstallReferrer& service) {
  std::optional<Received> got;
  int frame = 0;
  // The callback refers to this function's locals, so it has to fire before the function returns.
  service.Query([&](bool success, std::string referrer) {
    got = Received{success, std::move(referrer), std::this_thread::get_id(), frame};
  });
  EXPECT_FALSE(got.has_value()) << "answered inside the query";
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!got && std::chrono::steady_clock::now() < giveUp) {
    // Counted before the step, so an answer in the very first step records frame 1, and 0 would
    // mean no frame had begun.
    ++frame;
    engine.Step(1.0 / 60);
    // Gives a lookup on another thread time to finish between frames.
    if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return got;
}

TEST(InstallReferrer, AnswerFromTheSettingIsHandledOnTheMainThreadInAFrame) {
  engine::Engine engine;
  DesktopInstallReferrer service(std::string("utm_source=ads&utm_medium=cpc"));
  auto got = QueryAndStep(engine, service);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->success);
  EXPECT_EQ(got->referrer, "utm_source=ads&utm_medium=cpc");
  EXPECT_EQ(got->thread, std::this_thread::get_id());
  EXPECT_GE(got->frame, 1);
}

TEST(InstallReferrer, LookupRunsOnAnotherThreadAndTheAnswerOnTheMainOne) {
  engine::Engine engine;
  std::thread::id lookupThread;
  DesktopInstallReferrer service([&lookupThread]() -> std::optional<std::string> {
    lookupThread = std::this_thread::get_id();
    return "gclid=abc";
  });
  auto got = QueryAndStep(engine, service);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->referrer, "gclid=abc");
  EXPECT_NE(lookupThread, std::this_thread::get_id());
  EXPECT_EQ(got->thread, std::this_thread::get_id());
}

TEST(InstallReferrer, UnsetOrOverlongSettingAnswersAFailure) {
  engine::Engine engine;
  for (auto setting : {std::optional<std::string>{}, std::optional<std::string>(std::string(3000, 'r'))}) {
    DesktopInstallReferrer service(setting);
    auto got = QueryAndStep(engine, service);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->success);
    EXPECT_EQ(got->referrer, "");
  }
}

TEST(InstallReferrer, AnswerStillComesWhenTheServiceIsGoneFirst) {
  engine::Engine engine;
  std::optional<bool> success;
  {
    DesktopInstallReferrer service(std::string("x"));
    // The result lives outside the block, so the callback can still write to it once the service
    // is destroyed.
    service.Query([&](bool ok, std::string) { success = ok; });
  }
  engine.Step(1.0 / 60);
  EXPECT_EQ(success, true);
}

}  // namespace
