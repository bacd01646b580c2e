#pragma once
// The desktop analytics service: every call becomes one JSON line in the event file shared with
// the attribution stand-in ("service": "analytics"). No network.
#include "platform/analytics/analytics_service.hpp"
#include "platform/analytics/json_lines_file.hpp"

namespace platform {

class DesktopAnalytics final : public AnalyticsService {
 public:
  explicit DesktopAnalytics(JsonLinesFile& file) : file_(file) {}

  void SetCollectionEnabled(bool enabled) override;
  void LogLogin() override;
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::string_view parameter, double value) override;
  void LogEvent(std::string_view name, const TextParams& parameters) override;
  void SetUserId(std::string_view userId) override;

 private:
  JsonLinesFile& file_;
};

}  // namespace platform
