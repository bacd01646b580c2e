#pragma once
// The attribution service: named events, bare or with a list of arguments (texts or numbers), and
// a custom user id. Fire and forget, main thread.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// What the attribution service is told of one advertisement's revenue.
struct AdRevenueRecord {
  std::string mediationPlatform;
  std::string currency;
  double revenue = 0;
  std::string networkName;
  std::string adType;
  std::string placementName;
  std::string adUnitId;
  std::string placementId;
  std::string revenuePrecision;
};

class AttributionService {
 public:
  using Argument = std::variant<std::string, double>;

  virtual ~AttributionService() = default;

  virtual void TrackEvent(std::string_view name) = 0;
  virtual void TrackEvent(std::string_view name, const std::vector<Argument>& arguments) = 0;
  virtual void SetCustomUserId(std::string_view userId) = 0;
  // The purchase record of one store order: its transaction id and the ids of what it bought.
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  virtual void TrackPurchase(std::string_view transactionId, const std::vector<std::string>& productIds) = 0;
};

}  // namespace platform
