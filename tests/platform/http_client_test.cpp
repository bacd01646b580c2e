/*
 * Runs the curl-backed client against a test server that records what reaches it, so a test can
 * check both the answer a caller sees and the bytes that went out. A request moves forward only
 * while the client is polled: Get and PostForm return at once, and PollUntilDone or a loop of the
 * test's own carries the transfer to its end. After that the shared request object holds the
 * status, body and error. The last test puts the same polling into an engine's frame loop, with a
 * routine waiting on the request.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/routine.hpp"
#include "support/http_test_server.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/http/url_escape.hpp"

namespace {

using platform::CurlHttpClient;
using platform::HttpRequest;
using testing_http::PollUntilDone;
using testing_http::TestServer;

class HttpClientTest : public ::testing::Test {
 protected:
  std::shared_ptr<HttpRequest> Fetch(const std::string& path, double timeout = platform::HttpClient::kNoTimeout) {
    auto request = client.Get(server.url(path), timeout);
    PollUntilDone(client, request);
    return request;
  }

  // The order matters: members are destroyed in reverse, so the client goes first and drops its
  // running transfers while the server still exists.
  TestServer server;
  CurlHttpClient client;
};

TEST_F(HttpClientTest, GetFinishesOnlyWhilePolledAndGivesTheBody) {
  auto request = client.Get(server.url("/ok"));
  // No Poll has run yet, so the request must still be open and counted as pending, however quickly
  // the server could answer.
  EXPECT_FALSE(request->done());
  EXPECT_EQ(client.pending(), 1u);
  PollUntilDone(client, request);
  ASSERT_TRUE(request->done());
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->body(), "hello");
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, ADroppedRequestStillGoesOut) {
  // The returned pointer is thrown away here, so the client itself has to keep the request alive
  // until it is sent.
  client.Get(server.url("/stats.php?type=quit"));
  // With no request to ask, the loop watches the pending count; the limit turns a stuck transfer
  // into a failed test instead of a hang.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (client.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].target, "/stats.php?type=quit");
}

TEST_F(HttpClientTest, OnlyA2xxStatusSucceeds) {
  struct Case {
    const char* path;
    long status;
    bool succeeds;
  } cases[] = {{"/status/204", 204, true},    {"/status/299", 299, true},  {"/status/403", 403, false},
               {"/status/404", 404, false},   {"/status/500", 500, false}, {"/redirect", 200, true}};
  for (const auto& c : cases) {
    auto request = Fetch(c.path);
    EXPECT_TRUE(request->done()) << c.path;
    // The redirect case expects 200, the status of the page it leads to, not the 3xx of the first
    // answer.
    EXPECT_EQ(request->status(), c.status) << c.path << " " << request->error();
    EXPECT_EQ(request->succeeded(), c.succeeds) << c.path;
    // A 404 is a complete answer and keeps its status, yet it must also carry an error text; the
    // text is empty exactly when the request succeeded.
    EXPECT_EQ(request->error().empty(), c.succeeds) << c.path;
  }
}

TEST_F(HttpClientTest, TimeOutEndsASlowRequestAndNoTimeOutWaitsForIt) {
  auto timedOut = Fetch("/slow", 0.2);
  EXPECT_FALSE(timedOut->succeeded());
  // Status 0 means that no answer came, which tells a timeout from a refusal by the server such as
  // 403.
  EXPECT_EQ(timedOut->status(), 0);
  EXPECT_FALSE(timedOut->error().empty());

  auto patient = Fetch("/slow");
  EXPECT_TRUE(patient->succeeded()) << patient->error();
  EXPECT_EQ(patient->body(), "late");
}

TEST_F(HttpClientTest, UnreachableHostFails) {
  const testing_http::RefusingPort refusing;
  auto request = client.Get(refusing.url("/ok"), 5);
  PollUntilDone(client, request);
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->status(), 0);
}

TEST_F(HttpClientTest, AnswerLargerThanTheCapIsRefused) {
  auto request = Fetch("/big");
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find("larger"), std::string::npos) << request->error();
  // No part of the oversized answer may be left for a caller that reads the body without checking
  // for success.
  EXPECT_TRUE(request->body().empty());
}

TEST_F(HttpClientTest, RedirectOutOfHttpIsNotFollowed) {
  auto request = Fetch("/redirect-to-file");
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->body(), "hello");
}

TEST_F(HttpClientTest, RefusedAddressesFailAtOnce) {
  // Each address must be turned down before anything is sent. The last one puts kMaxUrlBytes
  // letters after the server's own address and a slash, so the whole is over the limit.
  const std::string cases[] = {
      "",                                             // no backend set
      "settings.php?app=and.r5",                      // an unset backend's relative address
      "file:///etc/passwd",
      "ftp://127.0.0.1/x",
      "http://",                                      // no host
      "https://:8080/settings.php",
      "http://user@/x",
      server.url("/ok?a=b c"),                        // a blank would be sent as is
      server.url("/ok?a=\r\nX-Injected: 1"),          // header injection through a value
      server.url("/" + std::string(platform::HttpClient::kMaxUrlBytes, 'a')),
  };
  for (const auto& url : cases) {
    auto request = client.Get(url);
    // There is no Poll before this check: a refused request comes back already done, so a caller
    // that waits on it ends at once.
    EXPECT_TRUE(request->done()) << url.substr(0, 60);
    EXPECT_FALSE(request->succeeded()) << url.substr(0, 60);
  }
  EXPECT_EQ(client.pending(), 0u);
  EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpClientTest, PostSendsTheFormEncodedBody) {
  // The text holds the characters that carry meaning in a form body (&, =, %, +), a line break and
  // two-byte UTF-8 letters.
  const std::string text = "Nice game & more = 100% fun\nsecond line: \xC3\xA9t\xC3\xA9 +";
  auto request = client.PostForm(server.url("/operations.php?operation=feedback"), {{"feedback", text}, {"empty", ""}});
  PollUntilDone(client, request);
  ASSERT_TRUE(request->succeeded()) << request->error();
  auto got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
  // A blank becomes %20 and a real plus %2B, so the two can't be confused when decoded; the empty
  // value still sends its name, as "empty=".
  EXPECT_EQ(got[0].body,
            "feedback=Nice%20game%20%26%20more%20%3D%20100%25%20fun%0Asecond%20line%3A%20%C3%A9t%C3%A9%20%2B&empty=");
  EXPECT_EQ(got[0].params.find("feedback")->second, text);
  EXPECT_EQ(got[0].params.find("empty")->second, "");
}

TEST_F(HttpClientTest, EscapedValueArrivesWholeAndUnsplit) {
  // Sent raw, the & would start a second parameter named utm_medium and the # would cut off the
  // rest as a fragment.
  const std::string referrer = "utm_source=ads&utm_medium=cpc #1/\xD0\x96";
  auto request = client.Get(server.url("/settings.php?app=and.r5&source=" + platform::UrlEscape(referrer)));
  PollUntilDone(client, request);
  ASSERT_TRUE(request->succeeded()) << request->error();
  auto got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].target, "/settings.php?app=and.r5&source=utm_source%3Dads%26utm_medium%3Dcpc%20%231%2F%D0%96");
  EXPECT_EQ(got[0].params.count("source"), 1u);
  EXPECT_EQ(got[0].params.find("source")->second, referrer);
  EXPECT_EQ(got[0].params.count("utm_medium"), 0u);
}

TEST(UrlEscape, KeepsUnreservedAndEncodesEveryOtherByte) {
  struct Case {
    // Strings rather than char pointers, because one case has a zero byte inside; its explicit
    // length of 5 keeps the x behind that byte.
    std::string text, escaped;
  } cases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b+c&d=e?f#g/h%", "a%20b%2Bc%26d%3De%3Ff%23g%2Fh%25"},
      {"\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"\x7F\xFF", "%7F%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::UrlEscape(c.text), c.escaped) << c.text;
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWhatStillRuns) {
  std::shared_ptr<HttpRequest> request;
  {
    CurlHttpClient shortLived;
    request = shortLived.Get(server.url("/slow"));
    // One Poll gives the transfer a chance to start, so the destructor meets a request in
    // progress.
    shortLived.Poll();
  }
  // The request outlives its client and must still end as failed, or whoever waits for done()
  // would wait forever.
  EXPECT_TRUE(request->done());
  EXPECT_FALSE(request->succeeded());
}

// The way the game uses the client: the app polls it before each engine frame, and a routine
// waits for the request's end.
class WaitsForRequest : public engine::Component {
 public:
  // The client and url have to be set before the component starts, since OnStarted launches the
  // routine that reads both.
  CurlHttpClient* client = nullptr;
  std::string url;
  std::string answer;
  bool resumed = false;

  void OnStarted() override { StartRoutine(Fetch()); }

 private:
  engine::Routine Fetch() {
    auto request = client->Get(url, 5);
    // Capturing by reference holds up here because the request is a local of the coroutine and
    // stays in its frame while the routine is suspended.
    co_await engine::WaitUntil([&request] { return request->done(); });
    resumed = true;
    answer = request->body();
  }
};

TEST_F(HttpClientTest, RoutineWaitingForARequestResumesInTheFrameItEnds) {
  // Being local to the test, the engine is destroyed before the fixture's client, so the
  // component's plain pointer to it stays valid.
  engine::Engine engine;
  engine::GameObject* object = engine.Create("fetcher");
  auto* fetcher = object->AddComponent<WaitsForRequest>();
  fetcher->client = &client;
  fetcher->url = server.url("/ok");
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fetcher->resumed && std::chrono::steady_clock::now() < giveUp) {
    // Polling comes before the step, so a request that ends in this Poll is already done when the
    // engine runs the frame.
    client.Poll();
    engine.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(fetcher->resumed);
  EXPECT_EQ(fetcher->answer, "hello");
}

}  // namespace
