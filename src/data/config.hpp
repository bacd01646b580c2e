#pragma once
// The game's fixed values (backend address and endpoints, game and store ids, file names,
// advertising ids, the lowest content version) and the three requests to the game's backend.
//
// Values marked "setting" are the app's to choose; the backend address comes from the command
// line (--backend URL) and has no default: while it is unset every backend request fails at once
// and the game plays from the cached or the built-in content.
#include <memory>
#include <string>

#include "platform/http/http_client.hpp"

namespace game {

class Config {
 public:
  static inline std::string backend_url;  // setting; ends in "/", empty when there is no backend
  static inline const std::string endpoint_settings = "settings.php";
  static inline const std::string endpoint_stats = "stats.php";
  static inline const std::string endpoint_operations = "operations.php";
  static inline std::string android_market_id = "net.choptap.idle";  // setting
  static inline std::string ios_market_id = "0000000000";            // setting
  static inline const std::string android_game_id = "and.r5";
  static inline const std::string ios_game_id = "ios.r5";
  static inline const std::string savedata_file = "r5.dat";
  static inline const std::string json_file = "data.json";
  // The data folder's folders of the local store's orders and of the local games service.
  static inline const std::string store_folder = "store";
  static inline const std::string games_folder = "games";
  // Advertising placements (settings): rewarded and interstitial, live and test, per platform.
  static inline std::string android_ad_placement = "rewarded_android";
  static inline std::string ios_ad_placement = "rewarded_ios";
  static inline std::string android_ad_test_placement = "rewarded_android_test";
  static inline std::string ios_ad_test_placement = "rewarded_ios_test";
  static inline std::string android_ad_interstitial_placement = "interstitial_android";
  static inline std::string ios_ad_interstitial_placement = "interstitial_ios";
  static inline std::string android_ad_interstitial_test_placement = "interstitial_android_test";
  static inline std::string ios_ad_interstitial_test_placement = "interstitial_ios_test";
  static inline std::string android_rewarded_ad_unit = "choptap-rewarded-android";  // setting
  static inline std::string ios_rewarded_ad_unit = "choptap-rewarded-ios";          // setting
  static constexpr int version_required = 37;
  // The settings screen's community links (settings): the image-sharing app's own link to the
  // game's profile by user name, the social-network app's own link to its page by numeric id, and
  // the chat service's web invite.
  static inline std::string instagram_link = "instagram://user?username=choptap.game";
  static inline std::string facebook_link = "fb://page/104729581630522";
  static inline std::string discord_link = "https://discord.gg/choptap";

  // The content request's time-out. The feedback popup stays up until its request ends, so that
  // request gets a generous one too: a backend that takes it and never answers ends as a failure.
  // The statistics requests have none of their own.
  static constexpr double content_timeout_seconds = 5;
  static constexpr double feedback_timeout_seconds = 30;
  // The one form field of the feedback request.
  static inline const std::string feedback_field = "feedback";

  // Sets the backend address, adding the final "/" when it is missing.
  static void SetBackendUrl(std::string url);

  // The app's version as the platform reports it; sent after "&ver=" in every backend request.
  static std::string GetAppVer();
  // `referrer` is the referrer part kept by the start-up: empty, or ReferrerPart(text).
  static std::string GetSettingsURL(const std::string& userId, const std::string& referrer = {});
  static std::string GetStatsURL(const std::string& userId, int duration, int level, const std::string& extra);
  static std::string GetFeedbackURL(const std::string& userId);
  // "&source=" followed by the escaped referrer text; empty for an empty text.
  static std::string ReferrerPart(const std::string& referrerText);
  // Whole seconds of a play time, cut toward zero; NaN gives 0 and values past the int range
  // stop at its ends (a damaged or foreign save can hold any double).
  static int WholeSeconds(double seconds);

  static const std::string& GetAppId() { return android_game_id; }
  static const std::string& GetRewardedAdUnit() { return android_rewarded_ad_unit; }
  static const std::string& GetAdPlacementId(bool testAds);
  static const std::string& GetAdInterstitialPlacementId(bool testAds);

  // The three backend requests.
  static std::shared_ptr<platform::HttpRequest> RequestContent(platform::HttpClient& http, const std::string& userId,
                                                               const std::string& referrer);
  // Fire and forget: nothing needs to keep or read the returned request.
  static std::shared_ptr<platform::HttpRequest> SendStats(platform::HttpClient& http, const std::string& userId,
                                                          double timeTotal, int level, const std::string& extra);
  // The text goes in the form body only, never into the address.
  static std::shared_ptr<platform::HttpRequest> SendFeedback(platform::HttpClient& http, const std::string& userId,
                                                             const std::string& feedback);

 private:
  // backend_url + endpoint + the query's start: "?app=" or "?operation=feedback&app=", the game
  // id, the player id and the version.
  static std::string BaseQuery(const std::string& endpoint, const std::string& operation, const std::string& userId);
};

}  // namespace game
