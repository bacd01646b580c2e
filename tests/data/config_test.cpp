/*
 * Checks how requests to the backend are addressed, what they carry and how long they may take,
 * along with two plain helpers. A recording client takes the place of the network: a test lets
 * Config build a request and then reads the recorded method, address, fields and time-out. The
 * backend address is a static shared by the whole process, so the fixture sets a test address
 * before each test and puts the former one back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/config.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/http/recording_http_client.hpp"

namespace {

using game::Config;

// Letters, digits and hyphens need no escaping, so the id appears unchanged in the expected
// addresses.
const std::string kGuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";

class ConfigTest : public ::testing::Test {
 protected:
  // Given without a final slash; SetBackendUrl adds the one seen in the expected addresses.
  void SetUp() override { Config::SetBackendUrl("https://backend.test/r5"); }
  void TearDown() override { Config::backend_url = saved_; }

  std::string ver() const { return Config::GetAppVer(); }

  platform::RecordingHttpClient http;

 private:
  // Initialised when the fixture object is built, which is before SetUp changes the address.
  std::string saved_ = Config::backend_url;
};

TEST_F(ConfigTest, ContentRequestAddressWithAndWithoutReferrer) {
  const std::string base = "https://backend.test/r5/settings.php?app=and.r5&user_id=" + kGuid + "&ver=" + ver();
  EXPECT_EQ(Config::GetSettingsURL(kGuid), base);
  EXPECT_EQ(Config::ReferrerPart(""), "");

  const std::string referrer = Config::ReferrerPart("utm_source=ads&utm_medium=cpc");
  // The referrer's own = and & are escaped, so the backend sees one source field and no extra
  // ones.
  EXPECT_EQ(referrer, "&source=utm_source%3Dads%26utm_medium%3Dcpc");
  auto request = Config::RequestContent(http, kGuid, referrer);
  ASSERT_EQ(http.calls().size(), 1u);
  EXPECT_EQ(http.calls()[0].method, platform::HttpMethod::Get);
  // The referrer part is appended as it is. Escaping it a second time would turn %3D into %253D.
  EXPECT_EQ(http.calls()[0].url, base + referrer);
  EXPECT_EQ(http.calls()[0].timeoutSeconds, 5);
  EXPECT_FALSE(request->done());
}

TEST_F(ConfigTest, StatsRequestCutsThePlayTimeAndAppendsTheExtraUnchanged) {
  // 125.9 becomes 125, not 126. The extra text brings its own leading & and goes in raw, so the
  // caller has to escape its values.
  Config::SendStats(http, kGuid, 125.9, 4, "&type=watched_ad&currency=USD&revenue=0.015");
  ASSERT_EQ(http.calls().size(), 1u);
  EXPECT_EQ(http.calls()[0].url, "https://backend.test/r5/stats.php?app=and.r5&user_id=" + kGuid + "&ver=" + ver() +
                                     "&duration=125&level=4&type=watched_ad&currency=USD&revenue=0.015");
  EXPECT_EQ(http.calls()[0].timeoutSeconds, platform::HttpClient::kNoTimeout);
}

// A backend that takes the post and never answers must not keep the feedback popup up for good.
TEST_F(ConfigTest, FeedbackPostsOneFieldEvenWhenEmptyWithAGenerousTimeOut) {
  Config::SendFeedback(http, kGuid, "");
  ASSERT_EQ(http.calls().size(), 1u);
  const auto& call = http.calls()[0];
  EXPECT_EQ(call.method, platform::HttpMethod::Post);
  EXPECT_EQ(call.url, "https://backend.test/r5/operations.php?operation=feedback&app=and.r5&user_id=" + kGuid +
                          "&ver=" + ver());
  ASSERT_EQ(call.fields.size(), 1u);
  EXPECT_EQ(call.fields[0].name, "feedback");
  EXPECT_EQ(call.fields[0].value, "");
  EXPECT_EQ(call.timeoutSeconds, 30);
}

TEST_F(ConfigTest, APlayerIdFromADamagedSaveCannotAddQueryFields) {
  // Left raw, the & would start a level field and the # would cut off everything after it,
  // including ver.
  EXPECT_NE(Config::GetSettingsURL("X&level=99#").find("user_id=X%26level%3D99%23&ver="), std::string::npos);
}

TEST_F(ConfigTest, BackendAddressGetsItsFinalSlashOnce) {
  Config::SetBackendUrl("http://h/api/");
  EXPECT_EQ(Config::backend_url, "http://h/api/");
  Config::SetBackendUrl("http://h/api");
  EXPECT_EQ(Config::backend_url, "http://h/api/");
  // An empty address must stay empty, as a lone slash would no longer read as having no backend.
  Config::SetBackendUrl("");
  EXPECT_EQ(Config::backend_url, "");
}

TEST_F(ConfigTest, WithoutABackendEveryRequestFailsAtOnce) {
  Config::SetBackendUrl("");
  platform::CurlHttpClient curl;
  const std::shared_ptr<platform::HttpRequest> requests[] = {
      Config::RequestContent(curl, kGuid, ""),
      Config::SendStats(curl, kGuid, 1, 1, "&type=quit"),
      Config::SendFeedback(curl, kGuid, "hi"),
  };
  // The requests come back already finished, so a caller that waits for done() reaches its failure
  // path at once.
  for (const auto& request : requests) {
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->succeeded());
  }
  EXPECT_EQ(curl.pending(), 0u);
}

TEST(ConfigWholeSeconds, CutsTowardZeroAndStaysInRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const double inf = std::numeric_limits<double>::infinity();
  // Converting a double outside the range of int is undefined in C++, so such values go to the
  // nearest limit and NaN gives 0. 2147483647.9 is cut to exactly kMax.
  struct Case {
    double seconds;
    int whole;
  } cases[] = {{125.9, 125}, {0.99, 0},   {-0.5, 0},     {-3.7, -3},   {std::nan(""), 0},
               {1e300, kMax}, {inf, kMax}, {-1e300, kMin}, {-inf, kMin}, {2147483647.9, kMax}};
  for (const auto& c : cases) EXPECT_EQ(Config::WholeSeconds(c.seconds), c.whole) << c.seconds;
}

TEST(ConfigPlacements, TestFlagPicksTheTestPlacement) {
  EXPECT_EQ(Config::GetAdPlacementId(true), Config::android_ad_test_placement);
  EXPECT_EQ(Config::GetAdPlacementId(false), Config::android_ad_placement);
  EXPECT_EQ(Config::GetAdInterstitialPlacementId(true), Config::android_ad_interstitial_test_placement);
  EXPECT_EQ(Config::GetAdInterstitialPlacementId(false), Config::android_ad_interstitial_placement);
}

}  // namespace
