#include "platform/analytics/recording_analytics.hpp"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

std::string Number(double value) { return nlohmann::json(value).dump(); }

}  // namespace

void RecordingAnalytics::SetCollectionEnabled(bool enabled) {
  calls.push_back(std::string("analytics collection ") + (enabled ? "on" : "off"));
}

void RecordingAnalytics::LogLogin() { calls.push_back("analytics login"); }

void RecordingAnalytics::LogEvent(std::string_view name) { calls.push_back("analytics " + std::string(name)); }

void RecordingAnalytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
  calls.push_back("analytics " + std::string(name) + " " + std::string(parameter) + "=" + Number(value));
}

void RecordingAnalytics::LogEvent(std::string_view name, const TextParams& parameters) {
  std::string line = "analytics " + std::string(name);
  for (const auto& [key, text] : parameters) line += " " + key + "=" + text;
  calls.push_back(line);
}

void RecordingAnalytics::SetUserId(std::string_view userId) { calls.push_back("analytics user " + std::string(userId)); }

void RecordingAnalytics::TrackEvent(std::string_view name) { calls.push_back("attribution " + std::string(name)); }

void RecordingAnalytics::TrackEvent(std::string_view name, const std::vector<Argument>& arguments) {
  std::string line = "attribution " + std::string(name);
  for (const Argument& argument : arguments) {
    line += " " + (std::holds_alternative<double>(argument) ? Number(std::get<double>(argument)) : std::get<std::string>(argument));
  }
  calls.push_back(line);
}

void RecordingAnalytics::SetCustomUserId(std::string_view userId) {
  calls.push_back("attribution user " + std::string(userId));
}

}  // namespace platform
