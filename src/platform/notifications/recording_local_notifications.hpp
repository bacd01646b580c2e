#pragma once
// A test double for the scheduled notifications: keeps what is scheduled, as the phone would.
#include <functional>
#include <string>
#include <vector>

#include "platform/notifications/local_notifications.hpp"

namespace platform {

class RecordingLocalNotifications final : public LocalNotifications {
 public:
  struct Scheduled {
    LocalNotification notification;
    std::string channelId;
  };

  void CancelAll() override {
    scheduled.clear();
    ++cancels;
    if (onCancelAll) onCancelAll();
  }
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  void Schedule(const LocalNotification& notification, const std::string& channelId) override {
    scheduled.push_back({notification, channelId});
  }

  std::vector<NotificationChannel> channels;
  std::vector<Scheduled> scheduled;
  int cancels = 0;
  std::function<void()> onCancelAll;  // for tests that look at the world at that moment
};

}  // namespace platform
