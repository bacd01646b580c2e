#pragma once
// A test double for the notification permission: keeps every request pending until the test
// answers them.
#include <vector>

#include "platform/notifications/notification_permission.hpp"

namespace platform {

class RecordingNotificationPermission final : public NotificationPermission {
 public:
  std::shared_ptr<PermissionRequest> RequestPermission() override {
    requests.push_back(std::make_shared<PermissionRequest>());
    return requests.back();
  }
  void AnswerAll(PermissionStatus status) {
    for (auto& request : requests) request->Answer(status);
  }

  std::vector<std::shared_ptr<PermissionRequest>> requests;
};

}  // namespace platform
