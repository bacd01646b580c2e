// The seam type (a filled seam is called, an empty one answers its fallback) and the one reset of
// the seams of the parts not built yet.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/seam.hpp"
#include "core/seams.hpp"

using namespace game;

namespace {

TEST(Seam, AnEmptySeamAnswersItsFallbackAndAFilledOneIsCalledWithTheCallersArguments) {
  Seam<void(std::string&, int)> append;
  Seam<bool()> flag;
  Seam<int()> step{-1};
  Seam<std::optional<bool>()> answer;
  std::string text = "a";
  append(text, 1);  // nothing to call: nothing happens
  EXPECT_EQ(text, "a");
  EXPECT_FALSE(append);
  EXPECT_FALSE(flag());
  EXPECT_EQ(step(), -1);
  EXPECT_EQ(answer(), std::nullopt);

  append = [](std::string& s, int n) { s += std::string(size_t(n), 'b'); };
  flag.Fill([] { return true; });
  step = [] { return 2; };
  answer = [] { return std::optional<bool>(false); };
  append(text, 2);  // the caller's own string, not a copy
  EXPECT_EQ(text, "abb");
  EXPECT_TRUE(append);
  EXPECT_TRUE(flag());
  EXPECT_EQ(step(), 2);
  EXPECT_EQ(answer(), std::optional<bool>(false));

  step = nullptr;  // emptied again: the fallback given at construction is back
  EXPECT_FALSE(step);
  EXPECT_EQ(step(), -1);
}

TEST(Seams, TheResetEmptiesEveryGroupAndRestoresTheFallbacks) {
  std::vector<std::string> calls;
  UnbuiltParts& seams = Seams();
  seams.enjoyingGamePopup.Show = [&] { calls.push_back("enjoying game"); };

  ResetSeams();
  EXPECT_EQ(&Seams(), &seams);  // the same value, emptied
  EXPECT_FALSE(seams.enjoyingGamePopup.Show);
  seams.enjoyingGamePopup.Show();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
