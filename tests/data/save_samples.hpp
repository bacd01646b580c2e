/*
 * Builds one richly filled save and gives the tests raw file reading and writing around it. A test
 * serializes a record, passes the bytes to WriteFile or KeepSample, and gets bytes back through
 * ReadFile for decoding. Samples gather in one folder beside the binary that CHOPTAP_BINARY names,
 * so the build has to define that macro. The functions are inline, which lets several test sources
 * include the header.
 */
#pragma once
// Saves that the tests build, and a folder of the build where the tests leave the save files they
// write: the fuzzer of the save reader starts from them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "data/save/save_data.hpp"

namespace save_test {

// The folder is made on demand at each call; one that exists already is left as it is, with its
// samples.
inline std::filesystem::path SampleFolder() {
  const auto folder = std::filesystem::path(CHOPTAP_BINARY).parent_path() / "save-samples";
  std::filesystem::create_directories(folder);
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The stream buffer iterators take the bytes raw, without skipping white space. A file that cannot
// be opened gives an empty vector.
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample of the same name from an earlier run is replaced.
inline void KeepSample(const std::string& name, std::span<const uint8_t> bytes) {
  WriteFile(SampleFolder() / (name + ".dat"), bytes);
}

// A save in mid-game with every kind of member filled, lists past their first growth, and values
// that do not survive a careless encoding (a decimal's scale, a local date, a 64-bit counter).
inline data::SaveData PlayedSave() {
  using namespace data;
  SaveData s;
  s.userId = "9C1D2E3F-4A5B-4C6D-8E7F-0123456789AB";
  s.hardAmount = 12;
  // A double still holds the half at this size, where its steps are 0.125; a float would lose it.
  s.softAmount = 1e15 + 0.5;
  s.maxSoftAmount = 2.5e15;
  s.unclaimedSoftAmount = 33.25;
  s.version = 1;
  s.rateLikeGame = 1;
  s.level = 12;
  s.curLevel = 11;
  s.userInited = true;
  s.appStarts = 40;
  // This is 2 to the 24th, from where a float can no longer count in ones: adding 1 gives the same
  // value again.
  s.timeTotal = 16777216.0f;
  s.cauldron = 95;
  s.forgeAdLuck = 1;
  s.freeUpgrades = 3;
  s.idleTimeBonus = 1800.5f;
  s.playDuration = 123.25f;
  s.finishedQuests = 17;
  s.performance = 30;
  s.allowSound = false;
  s.showRange = false;
  s.currentLanguage = "de-DE";
  s.lastOpenCategory = CustomizeCategory::RightHand;
  s.rateShowedAt = 2;
  // Gives {0, 100} to {4, 96}: five entries, one more than the four a .NET list first makes room
  // for.
  for (int i = 0; i < 5; ++i) s.enemiesDefeatedData.push_back({i, 100 - i});
  s.dailyRewardsClaimed = {1, 2};
  s.lastDailyRewardClaimed = engine::DateTime::FromCivil(2026, 12, 24, 8, 0, 0, 0, engine::DateTime::Kind::Utc);
  s.lastSave = engine::DateTime::FromCivil(2026, 12, 27, 11, 40, 8, 250, engine::DateTime::Kind::Local);
  s.axeDamage = 37.5f;
  s.axeDamageV2 = 812.125;
  s.tutorialStep = {0, 1, 2, 3};
  s.upgradeSaveData = {{UpgradeType::Fitness, 4, 2.25},  {UpgradeType::MinDamage, 9, 40},
                       {UpgradeType::MaxDamage, 9, 90},  {UpgradeType::Luck, 3, 41},
                       {UpgradeType::Blacksmith, 2, 95}, {UpgradeType::Trading, 6, 7.5}};
  // The indices follow the order of the list above: 0 is Fitness, 3 is Luck and 4 is Blacksmith.
  // Reordering the list moves these values to other upgrades.
  s.upgradeSaveData[0].levelDiff = 21;
  s.upgradeSaveData[3].levelDiffThreat = true;
  s.upgradeSaveData[4].fitnessLevelDiffThreatCount = 3;
  // The repeated name shows whether duplicates and their order are kept.
  s.inApps = {"gems_small", "gems_small", "gems_huge"};
  s.coinMultiplierCountdown = 59;
  s.maxCoinMultiplierCountdown = 600;
  s.damageMultiplierCountdown = 1;
  s.maxDamageMultiplierCountdown = 300;
  s.forgingSuccessBooster = 0.6f;
  s.forgingLevel = 14;
  s.softResetTradingValue = 12.5;
  s.multipliersCooldown = {{"Warp", 3600}, {"Coins x2", 17}};
  // Adds up to 6.49, which the formatter test expects as text, so a change here needs one there.
  s.totalInApps = *platform::nrbf::Decimal::Parse("4.99") + *platform::nrbf::Decimal::Parse("1.50");
  s.inappCurrency = "EUR";
  s.achievements = std::vector<std::string>{"CgkI_first", "CgkI_second"};
  s.equpiedItemsSaveData = {{4, CustomizeCategory::Head}, {9, CustomizeCategory::Legs}};
  s.questSaveData = {-1, 6, 10, 10, 0, 0, 2, 4, true};
  s.acquiredCustomizeItems = {{4, false, CustomizeCategory::Head}, {9, true, CustomizeCategory::Legs}};
  s.questsFeatureUnlocked = true;
  s.persistentData = PersistentData{120, 30, 5'000'000'000, 8, 2, true, std::vector<EnemyDefeatedSaveData>{{7, 3}}};
  return s;
}

}  // namespace save_test
