#pragma once
// The app's scheduled local notifications: cancel them all, register a channel, schedule one.
// Fire and forget, main thread.
#include <chrono>
#include <string>

namespace platform {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  // the platform's scale: 3 is the default, 2 low
};

struct LocalNotification {
  std::string title, text, smallIcon, largeIcon;
  std::chrono::system_clock::time_point fireTime;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
};

}  // namespace platform
