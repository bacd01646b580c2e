#pragma once
// The notification-permission request: asked once, then its status is read (once a frame) until it
// is no longer pending.
#include <memory>

namespace platform {

enum class PermissionStatus { Pending, Granted, Denied };

class PermissionRequest {
 public:
  PermissionStatus status() const { return status_; }
  // For the service that answers it; only the first answer counts.
  void Answer(PermissionStatus status) {
    if (status_ == PermissionStatus::Pending) status_ = status;
  }

 private:
  PermissionStatus status_ = PermissionStatus::Pending;
};

class NotificationPermission {
 public:
  virtual ~NotificationPermission() = default;
  virtual std::shared_ptr<PermissionRequest> RequestPermission() = 0;
};

}  // namespace platform
