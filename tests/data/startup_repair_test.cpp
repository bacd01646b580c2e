// The repair every save record passes when it comes into use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

#include "data/guid.hpp"
#include "data/save_repair.hpp"
#include "data/upgrade_helper.hpp"

namespace {

using game::SaveData;
using game::SaveRepair;
using game::UpgradeHelper;
using game::UpgradeSaveData;
using game::UpgradeType;

// Returns the same number on each draw, so a repaired value that involves chance can be written
// down exactly. With 0.25, a draw between 5 and 10 gives 5 + (10 - 5) * 0.25 = 6.25.
class FixedDouble final : public engine::DoubleSource {
 public:
  explicit FixedDouble(double v) : v_(v) {}
  double NextDouble() override { return v_; }

 private:
  double v_;
};

// The parts of a default upgrade entry that differ by category; the zero level and zero threat
// count they share are checked in ExpectDefaultEntry.
struct Expected {
  UpgradeType type;
  double value;
  int levelDiff;
  bool threat;
};
// Order matters: the fresh-record test compares this table index by index with the repaired list,
// and the incomplete-list test picks rows 0, 1 and 5 by position. Blacksmith's 82 goes with a
// default MaxDamage entry; a kept higher level gives another price.
constexpr Expected kDefaults[] = {{UpgradeType::Fitness, 0, 19, false},   {UpgradeType::MinDamage, 5, 0, false},
                                  {UpgradeType::MaxDamage, 10, 0, false}, {UpgradeType::Luck, 35, 10, true},
                                  {UpgradeType::Blacksmith, 82, 5, true}, {UpgradeType::Trading, 1, 0, false}};

void ExpectDefaultEntry(const UpgradeSaveData& e, const Expected& x) {
  EXPECT_EQ(e.upgradeType, x.type);
  EXPECT_EQ(e.level, 0);
  EXPECT_EQ(e.value, x.value);
  EXPECT_EQ(e.levelDiff, x.levelDiff);
  EXPECT_EQ(e.levelDiffThreat, x.threat);
  EXPECT_EQ(e.fitnessLevelDiffThreatCount, 0);
}

TEST(StartupRepair, PlayerIdsAreUpperCaseVersionFourGuids) {
  // regex_match has to cover the whole string, so no anchors are needed. The 4 opening the third
  // group is the GUID version, and 8, 9, A or B opening the fourth is the variant.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  const std::string a = game::NewGuidText(), b = game::NewGuidText();
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  EXPECT_NE(a, b);
}

TEST(StartupRepair, FreshRecordGetsIdAxeSwitchesRecordsAndSixUpgrades) {
  FixedDouble rnd(0.5);
  SaveData save;
  save.performance = 30;  // a fresh record (appStarts 0) gets the default switches back
  save.allowMusic = false;
  SaveRepair::Repair(save, rnd);

  ASSERT_TRUE(save.userId.has_value());
  EXPECT_EQ(save.userId->size(), 36u);
  // The random source gives 0.5 here, which would draw 7.5 between 5 and 10; the expected 10 shows
  // that a record with no damage at all gets a fixed default, not a draw.
  EXPECT_EQ(save.axeDamageV2, 10);
  EXPECT_EQ(save.performance, 60);
  EXPECT_TRUE(save.allowMusic);
  EXPECT_TRUE(save.allowSound);
  ASSERT_TRUE(save.achievements.has_value());
  EXPECT_TRUE(save.achievements->empty());
  ASSERT_TRUE(save.persistentData.has_value());
  EXPECT_EQ(save.persistentData->trees, 0);
  ASSERT_TRUE(save.persistentData->enemies.has_value());
  EXPECT_TRUE(save.persistentData->enemies->empty());
  ASSERT_EQ(save.upgradeSaveData.size(), 6u);
  for (size_t i = 0; i < 6; ++i) ExpectDefaultEntry(save.upgradeSaveData[i], kDefaults[i]);
}

TEST(StartupRepair, StartedRecordKeepsThePlayersChoicesAndId) {
  FixedDouble rnd(0.5);
  SaveData save;
  // A non-zero start count marks the record as used, so switches that differ from the defaults are
  // the player's own and must survive.
  save.appStarts = 4;
  save.userId = "KEEP-ME";
  save.performance = 30;
  save.allowMusic = false;
  save.allowSound = false;
  save.axeDamageV2 = 55;
  SaveRepair::Repair(save, rnd);
  EXPECT_EQ(*save.userId, "KEEP-ME");
  EXPECT_EQ(save.performance, 30);
  EXPECT_FALSE(save.allowMusic);
  EXPECT_FALSE(save.allowSound);
  EXPECT_EQ(save.axeDamageV2, 55);
}

TEST(StartupRepair, EmptyIdIsReplaced) {
  FixedDouble rnd(0);
  SaveData save;
  save.userId = "";
  SaveRepair::Repair(save, rnd);
  EXPECT_EQ(save.userId->size(), 36u);
}

TEST(StartupRepair, OlderAxeDamageMovesToTheCurrentMember) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    double v2;
    float older;
    double expected;
  };
  // A current value that is zero, negative or not finite gives way to the older one. The older one
  // is then copied if finite and non-zero, drawn if infinite, and replaced by 10 if zero or NaN;
  // so -4 with 12 gives 12, while 0 with -3 gives -3.
  const Case cases[] = {
      {"older damage copied", 0, 37.5f, 37.5},
      {"negative current counts as missing", -4, 12, 12},
      {"negative older copied as it is", 0, -3, -3},
      {"infinite older drawn between the bounds", 0, inf, 5 + (10 - 5) * 0.25},
      {"minus infinity too", 0, -inf, 5 + (10 - 5) * 0.25},
      {"NaN older counts as missing", 0, std::nanf(""), 10},
      {"NaN current counts as missing", std::nan(""), 20, 20},
      {"infinite current counts as missing", std::numeric_limits<double>::infinity(), 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedDouble rnd(0.25);
    SaveData save;
    save.axeDamageV2 = c.v2;
    save.axeDamage = c.older;
    SaveRepair::Repair(save, rnd);
    EXPECT_EQ(save.axeDamageV2, c.expected);
  }
}

TEST(StartupRepair, IncompleteUpgradeListGetsTheMissingCategoriesAfterItsOwn) {
  FixedDouble rnd(0);
  SaveData save;
  UpgradeSaveData luck(UpgradeType::Luck, 7, 50.0);
  // 13 differs from the default 10 for Luck, so the check further down can tell a kept entry from
  // a rebuilt one.
  luck.levelDiff = 13;
  save.upgradeSaveData.push_back(luck);
  save.upgradeSaveData.emplace_back(UpgradeType::MaxDamage, 9, 99.0);
  SaveRepair::Repair(save, rnd);

  // Two kept entries plus the four missing categories make six. The added ones follow in default
  // order without Luck and MaxDamage: Fitness, MinDamage, Blacksmith, Trading at indexes 2 to 5.
  ASSERT_EQ(save.upgradeSaveData.size(), 6u);
  EXPECT_EQ(save.upgradeSaveData[0].upgradeType, UpgradeType::Luck);
  EXPECT_EQ(save.upgradeSaveData[0].value, 50.0);
  EXPECT_EQ(save.upgradeSaveData[0].levelDiff, 13);
  EXPECT_EQ(save.upgradeSaveData[1].value, 99.0);
  ExpectDefaultEntry(save.upgradeSaveData[2], kDefaults[0]);
  ExpectDefaultEntry(save.upgradeSaveData[3], kDefaults[1]);
  // The blacksmith price follows the kept MaxDamage level 9 (base 160).
  EXPECT_EQ(save.upgradeSaveData[4].upgradeType, UpgradeType::Blacksmith);
  EXPECT_EQ(save.upgradeSaveData[4].value, UpgradeHelper::GetForgeCost(save, 5));
  // Comparing with GetForgeCost alone would also pass if both sides ignored the kept level and
  // came to 82, so a lower bound is checked too.
  EXPECT_GT(save.upgradeSaveData[4].value, 500);
  ExpectDefaultEntry(save.upgradeSaveData[5], kDefaults[5]);
}

TEST(StartupRepair, NonFinitePlayTimeIsRepairedLikeAMissingOne) {
  FixedDouble rnd(0);
  SaveData save;
  save.timeTotal = std::numeric_limits<float>::quiet_NaN();
  save.playDuration = -std::numeric_limits<float>::infinity();
  SaveRepair::Repair(save, rnd);
  EXPECT_EQ(save.timeTotal, 0);
  EXPECT_EQ(save.playDuration, 0);
}

// Balances a damaged or poisoned file holds come back as the nearest value a balance can hold;
// sound ones stay to the last bit.
TEST(StartupRepair, BalancesThatAreNotSoundAreRepairedToTheNearestSoundValue) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    double held, repaired;
  };
  // Infinity comes down to the largest finite double, while negatives and NaN go to 0. The last
  // three pairs are already valid and must come back unchanged, the maximum itself included.
  const Case cases[] = {{kInf, kMax}, {-kInf, 0}, {-9, 0}, {std::nan(""), 0}, {0, 0}, {12.5, 12.5}, {kMax, kMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    FixedDouble rnd(0);
    SaveData save;
    save.softAmount = save.hardAmount = save.maxSoftAmount = c.held;
    SaveRepair::Repair(save, rnd);
    EXPECT_EQ(save.softAmount, c.repaired);
    EXPECT_EQ(save.hardAmount, c.repaired);
    EXPECT_EQ(save.maxSoftAmount, c.repaired);
  }
}

}  // namespace
