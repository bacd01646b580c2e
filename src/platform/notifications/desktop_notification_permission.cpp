/*
 * Picks the answer from the setting when asked, then delivers it through a task posted to the
 * engine, or directly when no engine exists.
 */
#include "platform/notifications/desktop_notification_permission.hpp"

#include "engine/engine.hpp"

namespace platform {

std::shared_ptr<PermissionRequest> DesktopNotificationPermission::RequestPermission() {
  auto request = std::make_shared<PermissionRequest>();
  // The task copies this value, so it does not need this object later.
  const PermissionStatus answer = grant_ ? PermissionStatus::Granted : PermissionStatus::Denied;
  if (!engine::Engine::exists()) {
    request->Answer(answer);
    return request;
  }
  // A request the caller dropped is simply not answered.
  engine::Engine::current().Post([weak = std::weak_ptr<PermissionRequest>(request), answer] {
    if (auto live = weak.lock()) live->Answer(answer);
  });
  return request;
}

}  // namespace platform
