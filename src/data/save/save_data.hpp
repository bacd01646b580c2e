#pragma once
// The player's whole progress, written whole to the save file. Member order is the order in the file.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/save/customize_category.hpp"
#include "data/save/save_records.hpp"
#include "engine/time.hpp"
#include "platform/nrbf/decimal.hpp"

namespace data {

// Members the constructor leaves null are optional; the others are always present, and a file that
// holds null for one of them reads it as empty.
struct SaveData {
  std::optional<std::string> userId;  // upper-case GUID text
  double hardAmount = 0;              // gems
  double softAmount = 0;              // coins
  double maxSoftAmount = 0;
  double unclaimedSoftAmount = 0;
  double unclaimedHardAmount = 0;
  int32_t version = 0;
  int32_t rateLikeGame = 0;  // 0 unanswered, 1 yes, 2 no
  int32_t level = 0;         // highest unlocked map level
  int32_t curLevel = 0;      // map level now played
  bool userInited = false;
  int32_t appStarts = 0;
  float timeTotal = 0;  // seconds played, real time
  int32_t cauldron = 0;
  int32_t forgeAdLuck = 0;
  int32_t freeUpgrades = 0;
  float idleTimeBonus = 0;
  float playDuration = 0;
  int32_t finishedQuests = 0;
  int32_t performance = 60;
  bool allowMusic = true;
  bool allowSound = true;
  bool allowGrolmSpeech = true;
  bool showRange = true;
  std::optional<std::string> currentLanguage;
  CustomizeCategory lastOpenCategory = CustomizeCategory::Head;
  int32_t rateShowedAt = 0;
  bool ratePositive = false;
  std::vector<EnemyDefeatedSaveData> enemiesDefeatedData;
  std::vector<int32_t> dailyRewardsClaimed;
  engine::DateTime lastDailyRewardClaimed;
  engine::DateTime lastSave;  // local time
  float axeDamage = 0;        // older files only
  double axeDamageV2 = 0;
  std::vector<int32_t> tutorialStep;
  std::vector<UpgradeSaveData> upgradeSaveData;
  std::vector<std::string> inApps;
  int32_t coinMultiplierCountdown = 0;
  int32_t maxCoinMultiplierCountdown = 0;
  int32_t damageMultiplierCountdown = 0;
  int32_t maxDamageMultiplierCountdown = 0;
  float forgingSuccessBooster = 1;
  int32_t forgingLevel = 0;
  double softResetTradingValue = 0;
  std::map<std::string, int32_t> multipliersCooldown;
  platform::nrbf::Decimal totalInApps;
  std::optional<std::string> inappCurrency;
  std::optional<std::vector<std::string>> achievements;
  std::vector<EqupiedItemSaveData> equpiedItemsSaveData;
  QuestSaveData questSaveData;
  std::vector<CustomizeItemSaveData> acquiredCustomizeItems;
  bool questsFeatureUnlocked = false;
  std::optional<PersistentData> persistentData;

  // Every member 0, false, empty or null: what a file that lacks members leaves, since reading does
  // not run the constructor.
  static SaveData Blank() {
    SaveData s;
    s.performance = 0;
    s.allowMusic = s.allowSound = s.allowGrolmSpeech = s.showRange = false;
    s.forgingSuccessBooster = 0;
    return s;
  }

  // Member by member; decimals compare by value, floating-point members as numbers.
  friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace data
