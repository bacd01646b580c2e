/*
 * Passes the game's reports on to whichever services are installed, looking each one up at every
 * call and skipping it when absent. Events go to the analytics and the attribution service side by
 * side, while SendStats sends the player's id, play time and level from the save over HTTP. The
 * extra texts for SendStats are query fragments that start with "&", such as those built by
 * WatchedAdExtra and PurchaseExtra. OnStarted begins a loop that repeats the stats report and also
 * saves the game.
 */
#include "services/analytics_manager.hpp"

#include <cstdio>
#include <string_view>

#include "core/setup_singleton.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_conventions.hpp"
#include "platform/analytics/analytics_service.hpp"
#include "platform/analytics/attribution_service.hpp"
#include "platform/games/games_service.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/url_escape.hpp"
#include "platform/service_slot.hpp"

namespace game {
namespace {

template <class Service>
Service* Installed() {
  return platform::ServiceSlot<Service>::get();
}

}  // namespace

void AnalyticsManager::OnCreated() { SetupSingleton(this, Instance, true); }

void AnalyticsManager::OnStarted() {
  if (platform::AnalyticsService* analytics = Installed<platform::AnalyticsService>()) {
    // Collection is switched on first so that the login is not logged while it is still off.
    analytics->SetCollectionEnabled(true);
    analytics->LogLogin();
  }
  StartRoutine(AutoSendStats());
}

engine::Routine AnalyticsManager::AutoSendStats() {
  while (true) {
    // The wait comes first, so the first report and the first save happen one full interval after
    // the start.
    co_await engine::WaitForSecondsRealtime(_statsTimer);
    SendStats("&type=invoke");
    DataManager* data = DataManager::Instance.get();
    // Saving shares the report's timer but needs loaded data; without this test, a save could be
    // written before the stored one has been read.
    if (data && data->IsDataLoaded()) data->Save();
  }
}

void AnalyticsManager::SendStats(const std::string& extra) {
  platform::HttpClient* http = Installed<platform::HttpClient>();
  const SaveData* save = DataManager::SaveInUse();
  if (!http || !save) return;
  // A save without a user id is still reported, with an empty id.
  Config::SendStats(*http, save->userId.value_or(""), save->timeTotal, save->level, extra);
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameter, double value) {
  if (auto* analytics = Installed<platform::AnalyticsService>()) analytics->LogEvent(eventName, parameter, value);
  if (auto* attribution = Installed<platform::AttributionService>()) attribution->TrackEvent(eventName, {parameter, value});
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
  if (auto* analytics = Installed<platform::AnalyticsService>()) analytics->LogEvent(eventName);
  if (auto* attribution = Installed<platform::AttributionService>()) attribution->TrackEvent(eventName);
}

// The analytics service receives the total as the given text, the attribution service as a number.
// The caller passes both and has to keep them at the same amount.
void AnalyticsManager::LogPurchaseTotal(const std::string& eventName, const std::string& totalText, double total,
                                        const std::string& currency) {
  using Analytics = platform::AnalyticsService;
  if (auto* analytics = Installed<Analytics>())
    analytics->LogEvent(eventName, {{std::string(Analytics::kPriceParam), totalText},
                                    {std::string(Analytics::kCurrencyParam), currency}});
  if (auto* attribution = Installed<platform::AttributionService>()) attribution->TrackEvent(eventName, {total, currency});
}

void AnalyticsManager::SendAdRevenue(const platform::AdRevenueRecord& record) {
  if (auto* attribution = Installed<platform::AttributionService>()) attribution->TrackAdRevenue(record);
}

void AnalyticsManager::TrackPurchase(const std::string& transactionId, const std::vector<std::string>& productIds) {
  if (auto* attribution = Installed<platform::AttributionService>()) attribution->TrackPurchase(transactionId, productIds);
}

void AnalyticsManager::SendLeaderboard(const std::string& id, int64_t value) {
  const DataManager* data = DataManager::Instance.get();
  const GameData* content = InstalledContent::Data();
  platform::GamesService* games = Installed<platform::GamesService>();
  if (!data || !data->SocialActivated() || !content || !content->leaderboard || !games) return;
  for (const Leaderboard& board : *content->leaderboard) {
    // The id is the content's own; the service is given the board's androidId instead. The first
    // match ends the search, and an unknown id reports nothing.
    if (board.id != id) continue;
    games->ReportScore(value, board.androidId, [](bool) {});
    return;
  }
}

void AnalyticsManager::SetUserId(const std::string& userId) {
  if (auto* analytics = Installed<platform::AnalyticsService>()) analytics->SetUserId(userId);
  const SaveData* save = DataManager::SaveInUse();
  // The attribution service gets the id held in the save, not the argument, so the two services
  // agree only if the save already holds the new id when this is called. Without a save it gets an
  // empty id.
  if (auto* attribution = Installed<platform::AttributionService>())
    attribution->SetCustomUserId(save ? save->userId.value_or("") : std::string());
}

std::string AnalyticsManager::WatchedAdExtra(double revenue) {
  // The general form with up to 15 significant digits, scientific below 1E-04 ("1E-05"); %G
  // ignores the locale's decimal mark only in the "C" locale, which the game never leaves.
  char text[40];
  // A revenue of 0.0125 ends the text with "revenue=0.0125". Fifteen digits with sign, point and
  // exponent stay well within the 40 characters.
  std::snprintf(text, sizeof text, "%.15G", revenue);
  return std::string("&type=watched_ad&currency=USD&revenue=") + text;
}

std::string AnalyticsManager::PurchaseExtra(const std::string& productId, const std::string& currencyCode,
                                            const platform::nrbf::Decimal& price) {
  const NumberConventions& device = NumberConventions::Current();
  std::string priceText;
  // The price follows the device's number conventions, unlike the advertisement revenue above:
  // 4.99 becomes "4,99" where the decimal mark is a comma. Building a new text character by
  // character also allows for marks longer than one character.
  for (char ch : price.ToString()) {
    if (ch == '.') priceText += device.decimalSeparator;
    else if (ch == '-') priceText += device.negativeSign;
    else priceText += ch;
  }
  // Product id and currency are escaped so that an "&" or "=" inside them cannot split the query.
  return "&type=iap_" + platform::UrlEscape(productId) + "&currency=" + platform::UrlEscape(currencyCode) +
         "&revenue=" + priceText;
}

}  // namespace game
