/*
 * Checks game::HoldsAchievement against a plain search while one id list goes through a scripted
 * series of changes, then with two lists asked alternately. The steps share that list and run in
 * order, each starting from what the one before left, so reordering them changes what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/achievements/achievement_reporter.hpp"

namespace {

using Ids = std::optional<std::vector<std::string>>;

// A missing list holds nothing, the same as an empty one.
bool Truth(const Ids& ids, const std::string& id) { return ids && std::find(ids->begin(), ids->end(), id) != ids->end(); }

// The check follows the save's list through every way it changes, as the save in use is loaded,
// reset, replaced by the cloud copy or grown by confirmed reports.
TEST(HeldAchievements, TheCheckAgreesWithTheListThroughEveryChange) {
  Ids ids;
  Ids other = std::vector<std::string>{"x", "a"};
  const std::vector<std::string> asked = {"x", "y", "c", "a", "b", ""};
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The additions leave a, b, a, with a duplicate; the copy then puts x, y, c in its place, also
  // three long, so the size alone does not reveal the change.
  const Step steps[] = {
      {"no list", [] {}},
      {"an empty list", [&] { ids.emplace(); }},
      {"an id added", [&] { ids->push_back("a"); }},
      {"more ids added", [&] { ids->insert(ids->end(), {"b", "a"}); }},
      {"the list copied over in place, same length", [&] { *ids = std::vector<std::string>{"x", "y", "c"}; }},
      {"an id added after a copy", [&] { ids->push_back("b"); }},
      {"the list shrunk", [&] { ids->pop_back(); }},
      {"the list moved in from another record", [&] { ids = std::move(other); }},
      {"the list emptied", [&] { ids->clear(); }},
      {"the list gone", [&] { ids.reset(); }},
  };
  for (const Step& step : steps) {
    step.change();
    for (const std::string& id : asked) EXPECT_EQ(game::HoldsAchievement(ids, id), Truth(ids, id)) << step.what << ": " << id;
  }
  // Two lists asked in turn.
  Ids first = std::vector<std::string>{"a"}, second = std::vector<std::string>{"b"};
  // The second round returns to the first list after the second, so an answer carried over between
  // these equally long lists would fail.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(game::HoldsAchievement(first, "a"));
    EXPECT_FALSE(game::HoldsAchievement(first, "b"));
    EXPECT_TRUE(game::HoldsAchievement(second, "b"));
    EXPECT_FALSE(game::HoldsAchievement(second, "a"));
  }
}

}  // namespace
