// The three backend requests as the server receives them.
#include <gtest/gtest.h>

#include "data/config.hpp"
#include "support/http_test_server.hpp"
#include "platform/http/curl_http_client.hpp"

namespace {

using game::Config;

// saved_ takes the backend address when the fixture is built, before SetUp overwrites it. The
// address is shared by the whole process, so without TearDown later tests would use this server.
class BackendRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override { Config::SetBackendUrl(server.url("/r5")); }
  void TearDown() override { Config::backend_url = saved_; }

  // Expects exactly one request on the server so far, so a test can call this once. With none
  // received it returns an empty record, since back() on an empty vector is undefined; the
  // caller's checks then fail normally.
  testing_http::Received Send(const std::shared_ptr<platform::HttpRequest>& request) {
    testing_http::PollUntilDone(client, request);
    EXPECT_TRUE(request->succeeded()) << request->error();
    auto got = server.received();
    EXPECT_EQ(got.size(), 1u);
    return got.empty() ? testing_http::Received{} : got.back();
  }

  testing_http::TestServer server;
  platform::CurlHttpClient client;

 private:
  std::string saved_ = Config::backend_url;
};

const std::string kId = "0F8FAD5B-D9CB-469F-A165-70867728950E";

TEST_F(BackendRequestsTest, ContentRequestCarriesTheEscapedReferrer) {
  auto got = Send(Config::RequestContent(client, kId, Config::ReferrerPart("utm_source=ads&x=1 2")));
  EXPECT_EQ(got.target, "/r5/settings.php?app=and.r5&user_id=" + kId + "&ver=" + Config::GetAppVer() +
                            "&source=utm_source%3Dads%26x%3D1%202");
  EXPECT_EQ(got.params.find("source")->second, "utm_source=ads&x=1 2");
  // Without the escaping, the & in the referrer would split it and x would arrive as a parameter
  // of its own.
  EXPECT_EQ(got.params.count("x"), 0u);
}

TEST_F(BackendRequestsTest, StatsRequest) {
  // The duration is cut to whole seconds, not rounded: 125.9 is sent as 125. The last argument
  // goes to the end of the query as it stands, with its own leading &.
  auto got = Send(Config::SendStats(client, kId, 125.9, 4, "&type=invoke"));
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.target, "/r5/stats.php?app=and.r5&user_id=" + kId + "&ver=" + Config::GetAppVer() +
                            "&duration=125&level=4&type=invoke");
}

// The player's text travels in the form body alone: nothing of it reaches the address, which
// servers and proxies write to their logs.
TEST_F(BackendRequestsTest, FeedbackPost) {
  const std::string text = "Love it & more, but ä=ß?";
  auto got = Send(Config::SendFeedback(client, kId, text));
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.target, "/r5/operations.php?operation=feedback&app=and.r5&user_id=" + kId + "&ver=" + Config::GetAppVer());
  EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
  // Escaping works on UTF-8 bytes, so ä becomes %C3%A4 and ß becomes %C3%9F. A blank is sent as
  // %20, not as a plus sign.
  EXPECT_EQ(got.body, "feedback=Love%20it%20%26%20more%2C%20but%20%C3%A4%3D%C3%9F%3F");
  EXPECT_EQ(got.params.find("feedback")->second, text);
  EXPECT_EQ(got.target.find("Love"), std::string::npos);
}

TEST_F(BackendRequestsTest, EmptyFeedbackIsPostedAsAnEmptyField) {
  auto got = Send(Config::SendFeedback(client, kId, ""));
  EXPECT_EQ(got.body, "feedback=");
  // Asserted before find is dereferenced: if the field were missing, the test stops here instead
  // of reading through the end iterator.
  ASSERT_EQ(got.params.count("feedback"), 1u);
  EXPECT_EQ(got.params.find("feedback")->second, "");
}

}  // namespace
