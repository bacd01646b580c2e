#pragma once
// The records of the content document. Reading rules (content_reader.cpp): a member is read from its
// key; an absent key keeps the constructor value; null sets a list or record member to null (an empty
// optional) and a text member to the empty text. Only the defaults written here exist; everything
// else starts at 0, false, empty or null.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/content_enums.hpp"

namespace game {

template <class T>
using NullableList = std::optional<std::vector<T>>;

// Language code -> (translation key -> text).
using TranslationTable = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

struct ValueRange {
  int from = 0;
  std::int64_t to = 0;
  std::string display;
};

struct SpeakingData {
  std::string text;  // translation key of the line
  int id = 0;        // voice line number, 0 for none
};

struct EnemySpeakingV2Data {
  int id = 0;  // enemy id
  NullableList<SpeakingData> speaking;
};

struct AxeData {
  double damage = 0;  // lowest damage that shows this picture
  int axe = 0;        // picture index
};

struct Language {
  std::string name;  // label in the language list
  std::string key;   // language code
};

struct MultiplierData {
  float modifier = 0;
  float chance = 0;
  float time = 0;
};

struct AdsSettingsData {
  float minTimer = 0;
  float maxTimer = 0;
  float adTimer = 0;
  float chanceCoins = 0;
  float chanceDamage = 0;
  NullableList<MultiplierData> damageData;
  float chanceIncome = 0;
  NullableList<MultiplierData> incomeData;
  NullableList<float> coinsRewardRecordPercent;
  NullableList<float> coinsRewardPercent;
};

struct SettingsData {
  NullableList<ValueRange> valueRanges;
  int minMorale = 0;
  int maxMorale = 0;
  float startSoft = 0;
  float startHard = 0;
  NullableList<SpeakingData> speaking;
  NullableList<SpeakingData> speakingUseless;
  NullableList<SpeakingData> speakingNotGoodAxe;
  NullableList<AxeData> axes;
  NullableList<int> levelUpCondition;
  int levelUpStart = 0;
  int levelUpStep = 0;
  int levelUpMax = 0;
  int levelUpGemsStart = 0;
  int levelUpGemsStep = 0;
  int attackOnUserStart = 0;
  bool screenRecording = false;
  std::optional<AdsSettingsData> adSettings;
  NullableList<std::string> grolmNames;
  NullableList<Language> languages;
  bool skipTutorial = false;
  bool test_ads = false;
  int ratePopupAfterSuccessfulForge = 0;
  int ratePopupRepeatIfNegative = 0;
  NullableList<std::string> largeNumberNames;  // translation keys, the first for millions
  int softResetEnabledAfterTradeLevel = 0;
  float bubbleMinTime = 10;
  float bubbleMaxTime = 25;
  float tutorialAxeDamage = 25;
  int chainsawAppearMinLevel = 1;
  NullableList<float> chainsawAppearTimer;
  float chainsawDisappearTimer = 5;
  float chainsawDestroysEnemyTime = 0.3f;
  float chainsawTimer = 10;
  NullableList<float> autoSwingUpgrades;
  float autoSwingMultiplicator = 0;
  float idleInitialTime = 0;  // hours
  NullableList<double> cauldronMoneyMultiplier;
  NullableList<float> cauldronFreeUpgrades;
  NullableList<float> cauldronIdleTimeIncrease;  // hours
  int rateMeUserPlaytimePass = 0;
  bool playGrolmSpeechWhenNotEnglish = false;
  int questsFeatureUnlock = 0;
  int cauldronIncreasePerXKills = 1;
  bool debug = false;
};

struct QuestData {
  int id = 0;
  std::string title;  // translation key
  QuestType type = QuestType::NONE;
  int amountFrom = 0;
  int amountTo = 0;
};

struct CustomizeItem {
  int id = 0;
  std::string title;        // translation key
  std::string description;  // translation key, formatted with the bonus amount
  std::string icon;         // icon name
  CustomizeCategory category = CustomizeCategory::Head;
  BonusType bonusType = BonusType::CriticalDamageChance;
  int bonusAmount = 0;
  bool enabled = false;
};

struct Leaderboard {
  std::string id;         // the game's board key
  std::string androidId;  // key "and"
  std::string ios;
};

struct AchievementsGoals {
  int goal = 0;
  std::string androidId;  // key "and"
  std::string ios;
};

struct Achievements {
  int enemyId = 0;
  AchievementType achievementType = AchievementType::Void;
  NullableList<AchievementsGoals> goals;
};

struct Notifications {
  bool enabled = false;
  NullableList<std::string> titles;
  NullableList<std::string> texts;
  NullableList<std::string> titlesNoDamage;
  NullableList<std::string> textsNoDamage;
  NullableList<float> triggerTimes;  // seconds after leaving the game
};

struct InAppData {
  int skippable = 0;  // gems the pack grants
  std::string title;  // translation key
  std::string badge;
  std::string icon;
  bool special = false;
};

// One entry of the product table, in document order.
struct InAppEntry {
  std::string productId;
  InAppData data;
};

struct Multiplier {
  std::string title;  // translation key, also the key of its cooldown in the save
  std::string description;
  MultiplierType type = MultiplierType::Warp;
  int costGems = 0;
  std::string durationDescription;
  int duration = 0;  // seconds
  int cooldown = 0;  // seconds
};

struct EnemyData {
  int id = 0;
  std::string name;
  EnvironmentType map = EnvironmentType::forest;
  bool enabled = true;
};

struct EnemyStatsData {
  double hp = 0;
  double shield = 0;
  double reward = 0;
  int destroyToUnlockNext = 0;
};

struct GameData {
  std::string versionString;
  std::optional<SettingsData> settings;
  NullableList<QuestData> quests;
  NullableList<CustomizeItem> customizeItems;
  std::optional<TranslationTable> translations;
  NullableList<InAppEntry> inapps;
  std::optional<Notifications> notifications;
  NullableList<Multiplier> multipliers;
  NullableList<EnemyData> enemies;
  NullableList<EnemySpeakingV2Data> speaking;
  NullableList<EnemyStatsData> enemiesStats;
  NullableList<Achievements> achievements;
  NullableList<Leaderboard> leaderboard;
};

struct GameMasterData {
  int version = 0;
  std::optional<GameData> gameData;
};

// Not part of the document; kept for the backend's product answer, which nothing reads.
struct InAppResponse {
  NullableList<InAppData> packages;
};

}  // namespace game
