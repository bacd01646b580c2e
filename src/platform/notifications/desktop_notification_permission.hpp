#pragma once
// The desktop notification permission: the request stays pending for one frame, then takes the
// answer from a setting (granted unless told otherwise).
#include "platform/notifications/notification_permission.hpp"

namespace platform {

class DesktopNotificationPermission final : public NotificationPermission {
 public:
  explicit DesktopNotificationPermission(bool grant = true) : grant_(grant) {}
  // Needs a running engine to answer at the next frame; without one it answers at once.
  std::shared_ptr<PermissionRequest> RequestPermission() override;

 private:
  bool grant_;
};

}  // namespace platform
