// Which content the start-up ends with, for every kind of backend answer and every state of the
// cache, and what it leaves in the cache.
#include <gtest/gtest.h>

#include <optional>

#include "data/startup_rig.hpp"

namespace {

using namespace startup_test;

// Damaged means a file that is there but cannot be parsed, unlike None, where no file is written
// at all.
enum class Cache { None, Valid, Damaged };
constexpr Cache kCacheStates[] = {Cache::None, Cache::Valid, Cache::Damaged};
const char* Name(Cache c) { return c == Cache::None ? "no cache" : c == Cache::Valid ? "valid cache" : "damaged cache"; }

// The answer's fate: used as it is, replaced by the built-in copy at once, or unusable (the cache
// when it is valid, else the built-in copy).
enum class Outcome { Backend, BuiltIn, Fallback };

struct AnswerCase {
  const char* name;
  int status;
  std::string body;
  int delayMs;
  Outcome outcome;
  const char* logged;  // a heading that must be in the log, or null
};

// The cases start from kFromBackend and spoil one thing at a time, so a wrong result points at
// that one check.
std::vector<AnswerCase> AnswerCases() {
  Doc old = kFromBackend;
  old.version = 36;
  Doc mismatched = kFromBackend;
  mismatched.stats = 2;
  Doc noSettings = kFromBackend;
  noSettings.settings = false;
  Doc noTranslations = kFromBackend;
  noTranslations.languages.clear();
  std::string withoutTable = noTranslations.Text();
  const std::string emptyTable = "\"translations\":{},";
  // Clearing the languages leaves an empty table in the text, while this case needs the key itself
  // gone. If Doc ever prints the empty table differently, find gives npos and erase throws, so the
  // case cannot quietly test the wrong text.
  withoutTable.erase(withoutTable.find(emptyTable), emptyTable.size());
  return {
      {"valid answer", 200, kFromBackend.Text(), 0, Outcome::Backend, nullptr},
      {"version 36", 200, old.Text(), 0, Outcome::BuiltIn, nullptr},
      {"old version without game data", 200, R"({"version":36})", 0, Outcome::BuiltIn, nullptr},
      {"enemy lists of different lengths", 200, mismatched.Text(), 0, Outcome::BuiltIn, nullptr},
      {"not JSON", 200, "<html>busy</html>", 0, Outcome::Fallback, "JSON Reader Exception:\n"},
      {"wrong shape", 200, R"({"version":37,"game_data":[1,2]})", 0, Outcome::Fallback, "Other Exception:\n"},
      {"no game data", 200, R"({"version":37})", 0, Outcome::Fallback, "Other Exception:\n"},
      {"no settings", 200, noSettings.Text(), 0, Outcome::Fallback, "Other Exception:\n"},
      {"no translations", 200, withoutTable, 0, Outcome::Fallback, "Other Exception:\n"},
      {"error status", 500, kFromBackend.Text(), 0, Outcome::Fallback, nullptr},
      // The delay is well past the time-out the test sets.
      {"time-out", 200, kFromBackend.Text(), 1200, Outcome::Fallback, nullptr},
  };
}

// None writes nothing and relies on the new rig having no cache file. The damaged text breaks off
// in the middle of a key.
void PrepareCache(Rig& rig, Cache cache) {
  if (cache == Cache::Valid) WriteText(rig.cacheFile(), kCached.Text());
  if (cache == Cache::Damaged) WriteText(rig.cacheFile(), "{\"version\":37,\"game_da");
}

// The document the start-up must end with.
const Doc& Expected(Outcome outcome, Cache cache) {
  // The cache matters for Fallback alone. A version 36 answer has the outcome BuiltIn, so it ends
  // with kBuiltIn even when the cache holds a valid copy.
  if (outcome == Outcome::Backend) return kFromBackend;
  if (outcome == Outcome::Fallback && cache == Cache::Valid) return kCached;
  return kBuiltIn;
}

// The start coins tell which document is being played, and the file text tells which one was
// cached; the two are checked together so they cannot drift apart.
void ExpectInUse(Rig& rig, const Doc& doc, const std::string& text) {
  EXPECT_EQ(rig.startCoinsInUse(), doc.startCoins);
  // The text in use is cached as it came, at every start.
  EXPECT_EQ(ReadText(rig.cacheFile()), text);
  // A leftover temporary file would mean that the cache write did not finish.
  EXPECT_FALSE(fs::exists(rig.folder() / "data.json.tmp"));
}

// Eleven answers with three cache states make 33 starts, each with a rig of its own, so no cache
// is carried over from one to the next.
TEST(StartupContent, EveryAnswerWithEveryCache) {
  Backend backend;
  for (const AnswerCase& answer : AnswerCases()) {
    for (Cache cache : kCacheStates) {
      SCOPED_TRACE(std::string(answer.name) + ", " + Name(cache));
      // The answer has to be in place before Start, which sends the request.
      backend.Respond(answer.status, answer.body, answer.delayMs);
      Rig rig(backend.url());
      // 0.2 seconds against a delay of 1200 ms: the answer comes six times too late, so the case
      // does not hang on exact timing.
      if (answer.delayMs) game::DataManager::contentTimeoutSeconds = 0.2;
      PrepareCache(rig, cache);
      ASSERT_TRUE(rig.Start());
      const Doc& expected = Expected(answer.outcome, cache);
      // A backend answer must be cached byte for byte as it was sent; in the other outcomes the
      // file holds the text of the document that took its place.
      ExpectInUse(rig, expected, answer.outcome == Outcome::Backend ? answer.body : expected.Text());
      if (answer.logged) {
        EXPECT_TRUE(rig.log.Contains(answer.logged));
      }
    }
  }
}

TEST(StartupContent, UnreachableOrUnsetBackendFallsBack) {
  const testing_http::RefusingPort refusing;
  for (const std::string& url : {refusing.url("/"), std::string()}) {
    for (Cache cache : kCacheStates) {
      SCOPED_TRACE((url.empty() ? std::string("no backend") : url) + ", " + Name(cache));
      Rig rig(url);
      PrepareCache(rig, cache);
      ASSERT_TRUE(rig.Start());
      const Doc& expected = Expected(Outcome::Fallback, cache);
      ExpectInUse(rig, expected, expected.Text());
    }
  }
}

TEST(StartupContent, CachedCopyIsCheckedLikeAnAnswer) {
  Doc old = kCached;
  old.version = 36;
  Doc mismatched = kCached;
  mismatched.enemies = 3;
  Doc noSettings = kCached;
  noSettings.settings = false;
  // Besides refused documents, texts of the wrong types and shapes: each is told and replaced.
  for (const std::string& cached : {old.Text(), mismatched.Text(), noSettings.Text(), std::string("[1, 2]"),
                                    std::string(R"({"version": "37", "game_data": []})"),
                                    std::string(R"({"version": 37, "game_data": {"settings": 5, "enemies_v2": {}}})")}) {
    SCOPED_TRACE(cached.substr(0, 60));
    Rig rig;
    WriteText(rig.cacheFile(), cached);
    ASSERT_TRUE(rig.Start());
    ExpectInUse(rig, kBuiltIn, kBuiltIn.Text());
    EXPECT_TRUE(rig.log.Contains("is not usable (")) << "and the built-in content is used";
  }
}

// One content request per start; the statistics requests that may go out meanwhile are not counted.
TEST(StartupContent, RequestCarriesThePlayerIdVersionAndEscapedReferrer) {
  Backend backend;
  backend.Respond(200, kFromBackend.Text());
  {
    Rig rig(backend.url());
    ASSERT_TRUE(rig.Start());
    const std::string id = *rig.manager().data.userId;
    const auto asked = backend.targetsAt("/settings.php");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "/settings.php?app=and.r5&user_id=" + id + "&ver=" + CHOPTAP_APP_VERSION);
  }
  {
    Rig rig(backend.url());
    rig.AnswerReferrer("utm_source=ads&x=1 2");
    ASSERT_TRUE(rig.Start());
    const std::string id = *rig.manager().data.userId;
    const auto asked = backend.targetsAt("/settings.php");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "/settings.php?app=and.r5&user_id=" + id + "&ver=" + CHOPTAP_APP_VERSION +
                            "&source=utm_source%3Dads%26x%3D1%202");
  }
}

TEST(StartupContent, FailedCacheWriteDoesNotStopTheStartUp) {
  Rig rig;
  // A folder where the cache belongs: it can be neither read nor replaced.
  fs::create_directories(rig.cacheFile() / "in-the-way");
  // The start has to succeed although its cache write fails; the failure is only logged, and the
  // data counts as loaded.
  ASSERT_TRUE(rig.Start());
  EXPECT_EQ(rig.startCoinsInUse(), kBuiltIn.startCoins);
  EXPECT_TRUE(rig.log.Contains("The content cache was not written"));
  EXPECT_TRUE(rig.manager().IsDataLoaded());
}

}  // namespace
