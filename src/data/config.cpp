/*
 * Builds the backend's request addresses and sends them through the HTTP client it is given. The
 * address methods share one query start, which ends with the version, so further fields can simply
 * be appended with a leading "&". The send methods add a time-out or a form body where the request
 * needs one and hand back the client's request object.
 */
#include "data/config.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "platform/http/url_escape.hpp"

namespace game {

void Config::SetBackendUrl(std::string url) {
  // An empty address stays empty, since it means there is no backend; adding a slash would make it
  // look set.
  if (!url.empty() && url.back() != '/') url += '/';
  backend_url = std::move(url);
}

std::string Config::GetAppVer() {
  // Without a running engine there is no application to ask, so the version compiled into the
  // program is used.
  return engine::Engine::exists() ? engine::Application::version() : std::string(CHOPTAP_APP_VERSION);
}

// The player id is escaped too: a valid id (a GUID) is left as it is, and an id from a damaged or
// tampered save cannot add fields to the query.
std::string Config::BaseQuery(const std::string& endpoint, const std::string& operation, const std::string& userId) {
  // A non-empty operation has to bring its own trailing "&", as "operation=feedback&" does,
  // because "app=" follows it directly.
  return backend_url + endpoint + "?" + operation + "app=" + android_game_id + "&user_id=" + platform::UrlEscape(userId) +
         "&ver=" + GetAppVer();
}

std::string Config::GetSettingsURL(const std::string& userId, const std::string& referrer) {
  return BaseQuery(endpoint_settings, "", userId) + referrer;
}

// The extra text is appended as it stands, so the caller must have escaped it and started it with
// "&".
std::string Config::GetStatsURL(const std::string& userId, int duration, int level, const std::string& extra) {
  return BaseQuery(endpoint_stats, "", userId) + "&duration=" + std::to_string(duration) +
         "&level=" + std::to_string(level) + extra;
}

std::string Config::GetFeedbackURL(const std::string& userId) {
  return BaseQuery(endpoint_operations, "operation=feedback&", userId);
}

std::string Config::ReferrerPart(const std::string& referrerText) {
  // Escaping keeps an "&" or "=" inside the referrer from being read as a further field.
  return referrerText.empty() ? std::string() : "&source=" + platform::UrlEscape(referrerText);
}

int Config::WholeSeconds(double seconds) {
  // NaN compares false with both limits, so without this test it would reach the cast.
  if (std::isnan(seconds)) return 0;
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  if (seconds <= lowest) return std::numeric_limits<int>::min();
  if (seconds >= highest) return std::numeric_limits<int>::max();
  // Only values strictly inside the int range get here, as casting one outside it is undefined
  // behaviour. 12.9 gives 12 and -3.7 gives -3.
  return static_cast<int>(seconds);
}

const std::string& Config::GetAdPlacementId(bool testAds) {
  return testAds ? android_ad_test_placement : android_ad_placement;
}

const std::string& Config::GetAdInterstitialPlacementId(bool testAds) {
  return testAds ? android_ad_interstitial_test_placement : android_ad_interstitial_placement;
}

std::shared_ptr<platform::HttpRequest> Config::RequestContent(platform::HttpClient& http, const std::string& userId,
                                                              const std::string& referrer) {
  return http.Get(GetSettingsURL(userId, referrer), content_timeout_seconds);
}

std::shared_ptr<platform::HttpRequest> Config::SendStats(platform::HttpClient& http, const std::string& userId,
                                                         double timeTotal, int level, const std::string& extra) {
  // The play time is cut to whole seconds here, so callers can pass the stored double unchanged.
  return http.Get(GetStatsURL(userId, WholeSeconds(timeTotal), level, extra));
}

std::shared_ptr<platform::HttpRequest> Config::SendFeedback(platform::HttpClient& http, const std::string& userId,
                                                            const std::string& feedback) {
  return http.PostForm(GetFeedbackURL(userId), {{feedback_field, feedback}}, feedback_timeout_seconds);
}

}  // namespace game
