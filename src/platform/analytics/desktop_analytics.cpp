#include "platform/analytics/desktop_analytics.hpp"

#include <chrono>
#include <string>

#include "engine/log.hpp"

namespace platform {

using nlohmann::json;

void DesktopAnalytics::Write(json record) {
  record["service"] = "analytics";
  record["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  file_.Append(record);
  engine::Debug::Log("Analytics: " + record.dump(-1, ' ', false, json::error_handler_t::replace));
}

void DesktopAnalytics::SetCollectionEnabled(bool enabled) { Write({{"kind", "collection"}, {"enabled", enabled}}); }

void DesktopAnalytics::LogLogin() { Write({{"kind", "login"}}); }

void DesktopAnalytics::LogEvent(std::string_view name) {
  Write({{"kind", "event"}, {"name", std::string(name)}, {"params", json::object()}});
}

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
  Write({{"kind", "event"}, {"name", std::string(name)}, {"params", {{std::string(parameter), value}}}});
}

void DesktopAnalytics::LogEvent(std::string_view name, const TextParams& parameters) {
  json params = json::object();
  for (const auto& [key, text] : parameters) params[key] = text;
  Write({{"kind", "event"}, {"name", std::string(name)}, {"params", std::move(params)}});
}

void DesktopAnalytics::SetUserId(std::string_view userId) { Write({{"kind", "user_id"}, {"id", std::string(userId)}}); }

}  // namespace platform
