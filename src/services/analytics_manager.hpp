#pragma once
// The persistent manager through which the game reports to the outside: named events to the
// analytics service, mirrored to the attribution service; statistics requests to the game's
// backend; leaderboard scores to the games service. It also owns the periodic save: every
// `_statsTimer` seconds of real time it sends an "invoke" statistics request and, once the data is
// loaded, writes the save. Everything is fire and forget: failures are neither retried nor shown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "platform/analytics/attribution_service.hpp"
#include "platform/nrbf/decimal.hpp"

namespace game {

class AnalyticsManager : public engine::Component {
 public:
  static inline engine::Ref<AnalyticsManager> Instance;

  // The period of the statistics loop in real seconds; read afresh before every wait.
  float _statsTimer = 60;

  // One statistics request with the save's player, whole play time and level, then `extra` as it
  // stands (the extras below escape what needs it).
  void SendStats(const std::string& extra);
  // An analytics event with one numeric parameter, then the attribution event with the parameter's
  // name and value as its two arguments.
  void LogEvent(const std::string& eventName, const std::string& parameter, double value);
  void LogEvent(const std::string& eventName);
  // A running purchase total: to the analytics service as its standard price (the total as text
  // in the device's form) and currency parameters, to the attribution service as two arguments.
  void LogPurchaseTotal(const std::string& eventName, const std::string& totalText, double total,
                        const std::string& currency);
  // The attribution service's record of an advertisement's revenue.
  void SendAdRevenue(const platform::AdRevenueRecord& record);
  // The attribution service's purchase record of a store order.
  void TrackPurchase(const std::string& transactionId, const std::vector<std::string>& productIds);
  // Reports `value` to the games-service board the content maps to the game's key `id`; nothing
  // while the player is signed out or the key is not in the content.
  void SendLeaderboard(const std::string& id, int64_t value);
  // The analytics user id is the argument, the attribution's custom user id the save's player id.
  void SetUserId(const std::string& userId);

  // The statistics extra of a watched advertisement's revenue in US dollars, in the invariant
  // number form whatever the device's conventions.
  static std::string WatchedAdExtra(double revenue);
  // The statistics extra of a completed purchase: the price in the device's number form. The
  // product id and the currency code are percent-escaped, so that a text from the content or the
  // store cannot add or break fields; ordinary ids and codes go out as they are.
  static std::string PurchaseExtra(const std::string& productId, const std::string& currencyCode,
                                   const platform::nrbf::Decimal& price);

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  engine::Routine AutoSendStats();
};

}  // namespace game
