#pragma once
// A test double for both the analytics and the attribution service: one ordered log across the
// two, so that a test sees how their calls interleave. Lines read e.g.
//   "analytics watch_ad forge=1.0", "attribution watch_ad forge 1.0", "analytics login".
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_service.hpp"
#include "platform/analytics/attribution_service.hpp"

namespace platform {

class RecordingAnalytics final : public AnalyticsService, public AttributionService {
 public:
  std::vector<std::string> calls;
  std::vector<AdRevenueRecord> adRevenues;  // each record whole, besides its line

  void SetCollectionEnabled(bool enabled) override;
  void LogLogin() override;
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::string_view parameter, double value) override;
  void LogEvent(std::string_view name, const TextParams& parameters) override;
  void SetUserId(std::string_view userId) override;

  void TrackEvent(std::string_view name) override;
  void TrackEvent(std::string_view name, const std::vector<Argument>& arguments) override;
  void SetCustomUserId(std::string_view userId) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;
  void TrackPurchase(std::string_view transactionId, const std::vector<std::string>& productIds) override;

  // Called with each line as it is logged, for tests that look at the world at that moment.
  std::function<void(const std::string& line)> onCall;

 private:
  void Note(std::string line);
};

}  // namespace platform
