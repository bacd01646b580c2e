#pragma once
// The desktop attribution service: every call becomes one JSON line in the event file shared with
// the analytics stand-in ("service": "attribution"). No network.
#include "platform/analytics/attribution_service.hpp"
#include "platform/analytics/json_lines_file.hpp"

namespace platform {

class DesktopAttribution final : public AttributionService {
 public:
  explicit DesktopAttribution(JsonLinesFile& file) : file_(file) {}

  void TrackEvent(std::string_view name) override;
  void TrackEvent(std::string_view name, const std::vector<Argument>& arguments) override;
  void SetCustomUserId(std::string_view userId) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;
  void TrackPurchase(std::string_view transactionId, const std::vector<std::string>& productIds) override;

 private:
  JsonLinesFile& file_;
};

}  // namespace platform
