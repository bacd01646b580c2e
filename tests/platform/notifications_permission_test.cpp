/*
 * Checks that a permission request stays pending until an engine frame has run and then takes the
 * answer the service was constructed with, and that a request whose handle is dropped at once
 * leaves that frame with nothing to answer.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "platform/notifications/desktop_notification_permission.hpp"

namespace {

using platform::PermissionStatus;

TEST(NotificationPermission, PendingForAFrameThenAnsweredFromTheSetting) {
  engine::Engine engine;
  for (bool grant : {true, false}) {
    platform::DesktopNotificationPermission service(grant);
    auto request = service.RequestPermission();
    EXPECT_EQ(request->status(), PermissionStatus::Pending);
    engine.Step(1.0 / 60);
    EXPECT_EQ(request->status(), grant ? PermissionStatus::Granted : PermissionStatus::Denied);
  }
}

TEST(NotificationPermission, ADroppedRequestIsNotAnswered) {
  engine::Engine engine;
  platform::DesktopNotificationPermission service;
  service.RequestPermission();
  engine.Step(1.0 / 60);  // must not touch the freed request
}

}  // namespace
