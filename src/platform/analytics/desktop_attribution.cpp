/*
 * Turns each attribution call into one JSON object whose "kind" tells the record types apart, and
 * hands it to the shared JsonLinesFile. That object adds the service name and the time and does
 * the writing before the call returns. Nothing is stored here, so calls may come in any order; the
 * file is held by reference and must outlive this service.
 */
#include "platform/analytics/desktop_attribution.hpp"

#include <string>

namespace platform {

using nlohmann::json;

void DesktopAttribution::TrackEvent(std::string_view name) {
  // The empty array gives events without arguments the same shape as those with them.
  file_.Append("attribution", {{"kind", "event"}, {"name", std::string(name)}, {"args", json::array()}});
}

void DesktopAttribution::TrackEvent(std::string_view name, const std::vector<Argument>& arguments) {
  json args = json::array();
  // Visiting the variant keeps each argument's own JSON type and order: "forge" and 1.0 become
  // ["forge",1.0].
  for (const Argument& argument : arguments) std::visit([&args](const auto& value) { args.push_back(value); }, argument);
  file_.Append("attribution", {{"kind", "event"}, {"name", std::string(name)}, {"args", std::move(args)}});
}

void DesktopAttribution::SetCustomUserId(std::string_view userId) {
  file_.Append("attribution", {{"kind", "custom_user_id"}, {"id", std::string(userId)}});
}

void DesktopAttribution::TrackAdRevenue(const AdRevenueRecord& r) {
  file_.Append("attribution", {{"kind", "ad_revenue"},
                               {"mediation", r.mediationPlatform},
                               {"currency", r.currency},
                               {"revenue", r.revenue},
                               {"network", r.networkName},
                               {"ad_type", r.adType},
                               {"placement", r.placementName},
                               {"ad_unit", r.adUnitId},
                               {"placement_id", r.placementId},
                               {"precision", r.revenuePrecision}});
}

void DesktopAttribution::TrackPurchase(std::string_view transactionId, const std::vector<std::string>& productIds) {
  file_.Append("attribution", {{"kind", "purchase"}, {"transaction", std::string(transactionId)}, {"products", productIds}});
}

}  // namespace platform
