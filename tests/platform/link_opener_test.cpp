// Only plain links reach the desktop's opener.
#include <gtest/gtest.h>

#include "platform/links/link_opener.hpp"

namespace {

TEST(LinkOpener, HandsOnlyPlainLinksToTheOpener) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org/invite/abc", true},
      {"market://details?id=net.choptap.idle", true},
      {"app-scheme+x.y://user?username=choptap", true},
      {"", false},
      {":no-scheme", false},
      {"no scheme at all", false},
      {"--help", false},           // would be an option of the opener
      {"-x:y", false},             // a scheme must start with a letter
      {"https://a b", false},      // a space
      {"https://a\nb", false},     // a control character
      {"https://a\"b", false},
      {"https://a'b", false},
      {"1http://a", false},
      {"ht_tp://a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsOpenableLink(c.url), c.openable) << c.url;
}

}  // namespace
