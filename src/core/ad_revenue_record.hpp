#pragma once
// What the attribution service is told of one advertisement's revenue, in the order it is built.
#include <string>

namespace game {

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

}  // namespace game
