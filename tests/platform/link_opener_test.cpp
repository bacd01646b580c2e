// Only plain links reach the desktop's opener.
#include <gtest/gtest.h>

#include "platform/links/link_opener.hpp"

#include <utility>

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

// A desktop has no phone apps: their own links to a profile or a page open that page on the web;
// anything else, or an app link of another shape, goes on as it is.
TEST(LinkOpener, APhoneAppsOwnLinkOpensItsPageOnTheWeb) {
  const std::pair<const char*, const char*> cases[] = {
      {"instagram://user?username=choptap.game", "https://www.instagram.com/choptap.game/"},
      {"fb://page/104729581630522", "https://www.facebook.com/104729581630522"},
      {"https://discord.gg/choptap", "https://discord.gg/choptap"},
      {"market://details?id=net.choptap.idle", "market://details?id=net.choptap.idle"},
      {"instagram://user?username=", "instagram://user?username="},
      {"instagram://user?username=a&b=c", "instagram://user?username=a&b=c"},
      {"fb://page/1/../2", "fb://page/1/../2"},
      {"fb://profile/1", "fb://profile/1"},
  };
  for (const auto& [link, opened] : cases) EXPECT_EQ(platform::DesktopFormOfLink(link), opened) << link;
}

}  // namespace
