/*
 * Holds the channels and notifications in memory and mirrors them to a file. The calls that
 * register, schedule or cancel edit a list first and then run Write, which builds the JSON from
 * both lists and reads nothing back. Returned removes the file instead, and the constructor runs
 * it so that an earlier run's schedule is not carried over.
 */
#include "platform/notifications/desktop_local_notifications.hpp"

#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/file_io.hpp"
#include "engine/log.hpp"

namespace platform {
namespace {

// Whole seconds only: the epoch gives "1970-01-01T00:00:00Z", 20 characters, well within the
// buffer.
std::string IsoUtc(std::chrono::system_clock::time_point at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path file) : file_(std::move(file)) { Returned(); }

void DesktopLocalNotifications::CancelAll() {
  scheduled_.clear();
  Write();
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  // A known id is overwritten in its place, so ids stay unique and the channels keep their order.
  for (NotificationChannel& known : channels_)
    if (known.id == channel.id) {
      known = channel;
      Write();
      return;
    }
  channels_.push_back(channel);
  Write();
}

void DesktopLocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
  scheduled_.push_back({notification, channelId});
  Write();
}

void DesktopLocalNotifications::Returned() {
  // The channels stay in memory and reach the file again with the next write.
  scheduled_.clear();
  std::error_code ec;
  // With an error code a failed removal does not throw, which matters as the constructor comes
  // through here; a file already absent is no error.
  std::filesystem::remove(file_, ec);
}

void DesktopLocalNotifications::Write() {
  nlohmann::json channels = nlohmann::json::array(), notifications = nlohmann::json::array();
  for (const NotificationChannel& c : channels_)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  for (const Scheduled& s : scheduled_)
    notifications.push_back({{"channel", s.channelId},
                             {"title", s.notification.title},
                             {"text", s.notification.text},
                             {"small_icon", s.notification.smallIcon},
                             {"large_icon", s.notification.largeIcon},
                             {"fire_time", IsoUtc(s.notification.fireTime)}});
  const std::string text = nlohmann::json{{"channels", channels}, {"notifications", notifications}}.dump(2) + '\n';
  const engine::FileWriteResult written = engine::WriteFileAtomically(file_, text);
  // Every change rewrites the file, so one cause would be told at each of them: it is told once,
  // until the writes work again or fail for another reason.
  if (written.ok) {
    lastFailure_.clear();
  } else if (written.error != lastFailure_) {
    // Just the latest error is kept, so failures A, A, B, A in a row log three warnings.
    lastFailure_ = written.error;
    engine::Debug::LogWarning("The scheduled notifications could not be written (" + written.error + ")");
  }
}

}  // namespace platform
