/*
 * Turns each analytics call into one JSON record appended under "analytics" and told apart by its
 * "kind". The LogEvent forms all write "params" as an object, even when there are none.
 */
#include "platform/analytics/desktop_analytics.hpp"

#include <string>

namespace platform {

using nlohmann::json;

void DesktopAnalytics::SetCollectionEnabled(bool enabled) { file_.Append("analytics", {{"kind", "collection"}, {"enabled", enabled}}); }

void DesktopAnalytics::LogLogin() { file_.Append("analytics", {{"kind", "login"}}); }

void DesktopAnalytics::LogEvent(std::string_view name) {
  file_.Append("analytics", {{"kind", "event"}, {"name", std::string(name)}, {"params", json::object()}});
}

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
  // The doubled braces make a list of pairs, which becomes an object such as {"price": 2.5}; a
  // single pair would become an array.
  file_.Append("analytics", {{"kind", "event"}, {"name", std::string(name)}, {"params", {{std::string(parameter), value}}}});
}

void DesktopAnalytics::LogEvent(std::string_view name, const TextParams& parameters) {
  // Starting from an object keeps an empty list from being written as null; a repeated key keeps
  // its last text.
  json params = json::object();
  for (const auto& [key, text] : parameters) params[key] = text;
  file_.Append("analytics", {{"kind", "event"}, {"name", std::string(name)}, {"params", std::move(params)}});
}

void DesktopAnalytics::SetUserId(std::string_view userId) { file_.Append("analytics", {{"kind", "user_id"}, {"id", std::string(userId)}}); }

}  // namespace platform
