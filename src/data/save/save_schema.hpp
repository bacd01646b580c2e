/*
 * Maps each saved type to its stored class name and, for records, to a Members function that hands
 * a visitor each field with its stored name. The encoder runs Members once to build the class
 * description and again to collect values; the decoder runs it to locate the names in a file's
 * class and again to fill the fields. Both pair the passes by position, so Members must visit the
 * same fields in the same order on every call, whatever the record holds.
 */
#pragma once
// How the save's records appear in the file: class names and members in file order. The one list
// per record serves both writing and reading. Used by the save file's encoder and decoder only.
#include "data/save/save_data.hpp"

namespace data {

// The library the game's classes are written under. Files hold it, so it never changes.
inline constexpr const char* SaveLibraryName = "ChopTap.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Left undefined, so that a saved type without a specialization fails to compile.
template <class T>
struct SaveSchema;

template <>
struct SaveSchema<UpgradeType> {
  static constexpr const char* className = "UpgradeType";
};

template <>
struct SaveSchema<CustomizeCategory> {
  static constexpr const char* className = "CustomizeCategory";
};

// Files hold the strings, not the C++ names, so a field can be renamed as long as its string
// stays. A field's C++ type decides its stored type, so changing it makes the decoder refuse files
// written with the old one.
template <>
struct SaveSchema<QuestSaveData> {
  static constexpr const char* className = "QuestSaveData";
  template <class Self, class Visit>
  static void Members(Self& q, Visit& v) {
    v("questId", q.questId);
    v("finishedQuestId", q.finishedQuestId);
    v("currentValue", q.currentValue);
    v("goal", q.goal);
    v("goalCoins", q.goalCoins);
    v("currentCoins", q.currentCoins);
    v("progressGoal", q.progressGoal);
    v("enemyId", q.enemyId);
    v("finished", q.finished);
  }
};

template <>
struct SaveSchema<CustomizeItemSaveData> {
  static constexpr const char* className = "CustomizeItemSaveData";
  template <class Self, class Visit>
  static void Members(Self& c, Visit& v) {
    v("id", c.id);
    v("isNew", c.isNew);
    v("category", c.category);
  }
};

// The spelling is part of the format, here and in SaveData's `equpiedItemsSaveData`: under another
// member name, the list in an existing file would not be found and would stay empty.
template <>
struct SaveSchema<EqupiedItemSaveData> {
  static constexpr const char* className = "EqupiedItemSaveData";
  template <class Self, class Visit>
  static void Members(Self& e, Visit& v) {
    v("id", e.id);
    v("category", e.category);
  }
};

// Serves both SaveData's `enemiesDefeatedData` and PersistentData's `enemies`, so a change here
// alters both lists.
template <>
struct SaveSchema<EnemyDefeatedSaveData> {
  static constexpr const char* className = "EnemyDefeatedSaveData";
  template <class Self, class Visit>
  static void Members(Self& e, Visit& v) {
    v("level", e.level);
    v("amount", e.amount);
  }
};

template <>
struct SaveSchema<PersistentData> {
  static constexpr const char* className = "PersistentData";
  template <class Self, class Visit>
  static void Members(Self& p, Visit& v) {
    v("upgrades", p.upgrades);
    v("forges", p.forges);
    v("trees", p.trees);
    v("cauldrums", p.cauldrums);
    v("softResets", p.softResets);
    v("showedSettingsNotifications", p.showedSettingsNotifications);
    v("enemies", p.enemies);
  }
};

template <>
struct SaveSchema<UpgradeSaveData> {
  static constexpr const char* className = "UpgradeSaveData";
  template <class Self, class Visit>
  static void Members(Self& u, Visit& v) {
    v("upgradeType", u.upgradeType);
    v("level", u.level);
    v("value", u.value);
    v("levelDiff", u.levelDiff);
    v("levelDiffThreat", u.levelDiffThreat);
    v("fitnessLevelDiffThreatCount", u.fitnessLevelDiffThreatCount);
  }
};

// A member added here reads as its blank value from a file that lacks it. The decoder searches by
// name once a file's order departs from this list, but the encoder writes in exactly this order.
template <>
struct SaveSchema<SaveData> {
  static constexpr const char* className = "SaveData";
  template <class Self, class Visit>
  static void Members(Self& s, Visit& v) {
    v("userId", s.userId);
    v("hardAmount", s.hardAmount);
    v("softAmount", s.softAmount);
    v("maxSoftAmount", s.maxSoftAmount);
    v("unclaimedSoftAmount", s.unclaimedSoftAmount);
    v("unclaimedHardAmount", s.unclaimedHardAmount);
    v("version", s.version);
    v("rateLikeGame", s.rateLikeGame);
    v("level", s.level);
    v("curLevel", s.curLevel);
    v("userInited", s.userInited);
    v("appStarts", s.appStarts);
    v("timeTotal", s.timeTotal);
    v("cauldron", s.cauldron);
    v("forgeAdLuck", s.forgeAdLuck);
    v("freeUpgrades", s.freeUpgrades);
    v("idleTimeBonus", s.idleTimeBonus);
    v("playDuration", s.playDuration);
    v("finishedQuests", s.finishedQuests);
    // A file without this member gives 0, not the 60 of a newly constructed SaveData.
    v("performance", s.performance);
    v("allowMusic", s.allowMusic);
    v("allowSound", s.allowSound);
    v("allowGrolmSpeech", s.allowGrolmSpeech);
    v("showRange", s.showRange);
    v("currentLanguage", s.currentLanguage);
    v("lastOpenCategory", s.lastOpenCategory);
    v("rateShowedAt", s.rateShowedAt);
    v("ratePositive", s.ratePositive);
    v("enemiesDefeatedData", s.enemiesDefeatedData);
    v("dailyRewardsClaimed", s.dailyRewardsClaimed);
    v("lastDailyRewardClaimed", s.lastDailyRewardClaimed);
    v("lastSave", s.lastSave);
    v("axeDamage", s.axeDamage);
    // Stored beside the float `axeDamage` under its own name: a file that has only the older
    // member leaves this one at 0.
    v("axeDamageV2", s.axeDamageV2);
    v("tutorialStep", s.tutorialStep);
    v("upgradeSaveData", s.upgradeSaveData);
    v("inApps", s.inApps);
    v("coinMultiplierCountdown", s.coinMultiplierCountdown);
    v("maxCoinMultiplierCountdown", s.maxCoinMultiplierCountdown);
    v("damageMultiplierCountdown", s.damageMultiplierCountdown);
    v("maxDamageMultiplierCountdown", s.maxDamageMultiplierCountdown);
    v("forgingSuccessBooster", s.forgingSuccessBooster);
    v("forgingLevel", s.forgingLevel);
    v("softResetTradingValue", s.softResetTradingValue);
    v("multipliersCooldown", s.multipliersCooldown);
    v("totalInApps", s.totalInApps);
    v("inappCurrency", s.inappCurrency);
    v("achievements", s.achievements);
    v("equpiedItemsSaveData", s.equpiedItemsSaveData);
    v("questSaveData", s.questSaveData);
    v("acquiredCustomizeItems", s.acquiredCustomizeItems);
    v("questsFeatureUnlocked", s.questsFeatureUnlocked);
    v("persistentData", s.persistentData);
  }
};

}  // namespace data
