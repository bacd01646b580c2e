#pragma once
// The desktop's stand-in for the scheduled notifications: what would be scheduled is written to a
// JSON file (the channels and the notifications, fire times in ISO 8601 UTC), rewritten whole on
// every change. A desktop shows nothing later, so the file is emptied when the game comes back
// (`Returned`, and at every start), as the phone drops what it delivered.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/notifications/local_notifications.hpp"

namespace platform {

class DesktopLocalNotifications final : public LocalNotifications {
 public:
  explicit DesktopLocalNotifications(std::filesystem::path file);

  void CancelAll() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const LocalNotification& notification, const std::string& channelId) override;
  // The game is in front again: nothing is scheduled any more.
  void Returned();

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Scheduled {
    LocalNotification notification;
    std::string channelId;
  };
  void Write();

  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;
  std::string lastFailure_;  // of the latest write, when it failed
};

}  // namespace platform
