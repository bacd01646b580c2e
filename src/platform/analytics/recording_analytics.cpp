/*
 * Renders every analytics and attribution call as one line of text and passes it to Note, which
 * appends it to a single list and then tells the optional listener. The prefix "analytics" or
 * "attribution" shows which service was called. Ad revenue is also kept whole, because its line
 * holds just the currency and the amount.
 */
#include "platform/analytics/recording_analytics.hpp"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Uses JSON formatting so that a whole double keeps its decimal part: 1 gives "1.0", and 0.5 gives
// "0.5".
std::string Number(double value) { return nlohmann::json(value).dump(); }

}  // namespace

void RecordingAnalytics::SetCollectionEnabled(bool enabled) {
  Note(std::string("analytics collection ") + (enabled ? "on" : "off"));
}

void RecordingAnalytics::LogLogin() { Note("analytics login"); }

void RecordingAnalytics::LogEvent(std::string_view name) { Note("analytics " + std::string(name)); }

void RecordingAnalytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
  Note("analytics " + std::string(name) + " " + std::string(parameter) + "=" + Number(value));
}

void RecordingAnalytics::LogEvent(std::string_view name, const TextParams& parameters) {
  std::string line = "analytics " + std::string(name);
  for (const auto& [key, text] : parameters) line += " " + key + "=" + text;
  Note(line);
}

void RecordingAnalytics::SetUserId(std::string_view userId) { Note("analytics user " + std::string(userId)); }

void RecordingAnalytics::TrackEvent(std::string_view name) { Note("attribution " + std::string(name)); }

void RecordingAnalytics::TrackEvent(std::string_view name, const std::vector<Argument>& arguments) {
  std::string line = "attribution " + std::string(name);
  for (const Argument& argument : arguments) {
    line += " " + (std::holds_alternative<double>(argument) ? Number(std::get<double>(argument)) : std::get<std::string>(argument));
  }
  Note(line);
}

void RecordingAnalytics::SetCustomUserId(std::string_view userId) {
  Note("attribution user " + std::string(userId));
}

void RecordingAnalytics::TrackAdRevenue(const AdRevenueRecord& record) {
  // Stored before Note runs, so that a listener called for this line already finds the record.
  adRevenues.push_back(record);
  Note("attribution ad_revenue " + record.currency + " " + Number(record.revenue));
}

void RecordingAnalytics::TrackPurchase(std::string_view transactionId, const std::vector<std::string>& productIds) {
  std::string line = "attribution purchase " + std::string(transactionId);
  for (const std::string& id : productIds) line += " " + id;
  Note(line);
}

void RecordingAnalytics::Note(std::string line) {
  calls.push_back(std::move(line));
  // The line is in the list before the listener runs. The listener gets a reference into that
  // list, valid until the list next grows; an unset listener is skipped, as calling it would
  // throw.
  if (onCall) onCall(calls.back());
}

}  // namespace platform
