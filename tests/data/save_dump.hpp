/*
 * Flattens a SaveData into name=value lines, so that two saves can be compared as plain strings.
 * Of walks the record in a fixed order, the one-letter helpers turn single values into text, and
 * Line appends each pair to one buffer. Lists and nested records become path names such as
 * upgradeSaveData[0].level, with a count line ahead of each list. Names and order are part of the
 * format: changing either makes the text differ from one printed elsewhere for the same save.
 */
#pragma once
// A line-per-field text of a save, in the same form as the C# peer of the interoperability test
// prints it (floating-point values as their bits, so that nothing is lost to formatting).
#include <bit>
#include <cstdio>
#include <string>

#include "data/save/save_data.hpp"

namespace save_test {

// Fields are listed by hand. One added to SaveData has to be added here too, or comparisons of
// dumps will not notice when it differs.
class SaveDump {
 public:
  static std::string Of(const data::SaveData& s) {
    // A new object for each call, so the buffer starts empty and dumps do not run into each other.
    SaveDump d;
    d.Line("userId", S(s.userId));
    d.Line("hardAmount", D(s.hardAmount));
    d.Line("softAmount", D(s.softAmount));
    d.Line("maxSoftAmount", D(s.maxSoftAmount));
    d.Line("unclaimedSoftAmount", D(s.unclaimedSoftAmount));
    d.Line("unclaimedHardAmount", D(s.unclaimedHardAmount));
    d.Line("version", I(s.version));
    d.Line("rateLikeGame", I(s.rateLikeGame));
    d.Line("level", I(s.level));
    d.Line("curLevel", I(s.curLevel));
    d.Line("userInited", B(s.userInited));
    d.Line("appStarts", I(s.appStarts));
    d.Line("timeTotal", F(s.timeTotal));
    d.Line("cauldron", I(s.cauldron));
    d.Line("forgeAdLuck", I(s.forgeAdLuck));
    d.Line("freeUpgrades", I(s.freeUpgrades));
    d.Line("idleTimeBonus", F(s.idleTimeBonus));
    d.Line("playDuration", F(s.playDuration));
    d.Line("finishedQuests", I(s.finishedQuests));
    d.Line("performance", I(s.performance));
    d.Line("allowMusic", B(s.allowMusic));
    d.Line("allowSound", B(s.allowSound));
    d.Line("allowGrolmSpeech", B(s.allowGrolmSpeech));
    d.Line("showRange", B(s.showRange));
    d.Line("currentLanguage", S(s.currentLanguage));
    // Enumerations are printed as numbers, so a value without an enumerator, such as 42, still
    // shows up.
    d.Line("lastOpenCategory", I(int(s.lastOpenCategory)));
    d.Line("rateShowedAt", I(s.rateShowedAt));
    d.Line("ratePositive", B(s.ratePositive));
    d.Kills("enemiesDefeatedData", s.enemiesDefeatedData);
    d.Ints("dailyRewardsClaimed", s.dailyRewardsClaimed);
    d.Line("lastDailyRewardClaimed", T(s.lastDailyRewardClaimed));
    d.Line("lastSave", T(s.lastSave));
    d.Line("axeDamage", F(s.axeDamage));
    d.Line("axeDamageV2", D(s.axeDamageV2));
    d.Ints("tutorialStep", s.tutorialStep);
    // The count is written even for an empty list, which would otherwise leave no trace in the
    // text.
    d.Line("upgradeSaveData.count", I(int64_t(s.upgradeSaveData.size())));
    for (size_t i = 0; i < s.upgradeSaveData.size(); ++i) {
      const auto& u = s.upgradeSaveData[i];
      const std::string p = "upgradeSaveData[" + std::to_string(i) + "]";
      d.Line(p + ".upgradeType", I(int(u.upgradeType)));
      d.Line(p + ".level", I(u.level));
      d.Line(p + ".value", D(u.value));
      d.Line(p + ".levelDiff", I(u.levelDiff));
      d.Line(p + ".levelDiffThreat", B(u.levelDiffThreat));
      d.Line(p + ".fitnessLevelDiffThreatCount", I(u.fitnessLevelDiffThreatCount));
    }
    d.Texts("inApps", s.inApps);
    d.Line("coinMultiplierCountdown", I(s.coinMultiplierCountdown));
    d.Line("maxCoinMultiplierCountdown", I(s.maxCoinMultiplierCountdown));
    d.Line("damageMultiplierCountdown", I(s.damageMultiplierCountdown));
    d.Line("maxDamageMultiplierCountdown", I(s.maxDamageMultiplierCountdown));
    d.Line("forgingSuccessBooster", F(s.forgingSuccessBooster));
    d.Line("forgingLevel", I(s.forgingLevel));
    d.Line("softResetTradingValue", D(s.softResetTradingValue));
    d.Line("multipliersCooldown.count", I(int64_t(s.multipliersCooldown.size())));
    // Entries follow the container's own iteration order, so two dumps match only if both sides go
    // through the keys in the same order.
    for (const auto& [key, value] : s.multipliersCooldown) d.Line("multipliersCooldown[\"" + key + "\"]", I(value));
    // The total is printed through its own ToString, as in 6.49, and not as bits like the
    // floating-point amounts.
    d.Line("totalInApps", s.totalInApps.ToString());
    d.Line("inappCurrency", S(s.inappCurrency));
    // An absent list and an empty one must differ: the first prints achievements=null, the second
    // achievements.count=0.
    if (s.achievements) d.Texts("achievements", *s.achievements);
    else d.Line("achievements", "null");
    d.Line("equpiedItemsSaveData.count", I(int64_t(s.equpiedItemsSaveData.size())));
    for (size_t i = 0; i < s.equpiedItemsSaveData.size(); ++i) {
      const std::string p = "equpiedItemsSaveData[" + std::to_string(i) + "]";
      d.Line(p + ".id", I(s.equpiedItemsSaveData[i].id));
      d.Line(p + ".category", I(int(s.equpiedItemsSaveData[i].category)));
    }
    // Held by value and so always present, which is why it has no null branch, unlike
    // persistentData.
    const auto& q = s.questSaveData;
    d.Line("questSaveData.questId", I(q.questId));
    d.Line("questSaveData.finishedQuestId", I(q.finishedQuestId));
    d.Line("questSaveData.currentValue", I(q.currentValue));
    d.Line("questSaveData.goal", I(q.goal));
    d.Line("questSaveData.goalCoins", D(q.goalCoins));
    d.Line("questSaveData.currentCoins", D(q.currentCoins));
    d.Line("questSaveData.progressGoal", I(q.progressGoal));
    d.Line("questSaveData.enemyId", I(q.enemyId));
    d.Line("questSaveData.finished", B(q.finished));
    d.Line("acquiredCustomizeItems.count", I(int64_t(s.acquiredCustomizeItems.size())));
    for (size_t i = 0; i < s.acquiredCustomizeItems.size(); ++i) {
      const auto& c = s.acquiredCustomizeItems[i];
      const std::string p = "acquiredCustomizeItems[" + std::to_string(i) + "]";
      d.Line(p + ".id", I(c.id));
      d.Line(p + ".isNew", B(c.isNew));
      d.Line(p + ".category", I(int(c.category)));
    }
    d.Line("questsFeatureUnlocked", B(s.questsFeatureUnlocked));
    // An absent record takes one line in place of its fields. When it is present, its enemies list
    // can still be absent by itself and then gets its own null line.
    if (!s.persistentData) {
      d.Line("persistentData", "null");
    } else {
      const auto& p = *s.persistentData;
      d.Line("persistentData.upgrades", I(p.upgrades));
      d.Line("persistentData.forges", I(p.forges));
      d.Line("persistentData.trees", I(p.trees));
      d.Line("persistentData.cauldrums", I(p.cauldrums));
      d.Line("persistentData.softResets", I(p.softResets));
      d.Line("persistentData.showedSettingsNotifications", B(p.showedSettingsNotifications));
      if (p.enemies) d.Kills("persistentData.enemies", *p.enemies);
      else d.Line("persistentData.enemies", "null");
    }
    return d.out_;
  }

 private:
  void Line(const std::string& name, const std::string& value) { out_ += name + "=" + value + "\n"; }
  // A list with one entry of level 3 and amount 9 gives name.count=1, name[0].level=3 and
  // name[0].amount=9.
  void Kills(const std::string& name, const std::vector<data::EnemyDefeatedSaveData>& list) {
    Line(name + ".count", I(int64_t(list.size())));
    for (size_t i = 0; i < list.size(); ++i) {
      Line(name + "[" + std::to_string(i) + "].level", I(list[i].level));
      Line(name + "[" + std::to_string(i) + "].amount", I(list[i].amount));
    }
  }
  void Ints(const std::string& name, const std::vector<int32_t>& list) {
    Line(name + ".count", I(int64_t(list.size())));
    for (size_t i = 0; i < list.size(); ++i) Line(name + "[" + std::to_string(i) + "]", I(list[i]));
  }
  // Elements go through S and are quoted, so an empty text can be seen as "".
  void Texts(const std::string& name, const std::vector<std::string>& list) {
    Line(name + ".count", I(int64_t(list.size())));
    for (size_t i = 0; i < list.size(); ++i) Line(name + "[" + std::to_string(i) + "]", S(list[i]));
  }
  // Takes the widest signed type, so that 32-bit and 64-bit fields share one helper without loss.
  static std::string I(int64_t v) { return std::to_string(v); }
  static std::string B(bool b) { return b ? "1" : "0"; }
  // The quotes separate an absent text, null, from an empty one, "", and from a text that reads
  // null.
  static std::string S(const std::optional<std::string>& s) { return s ? "\"" + *s + "\"" : "null"; }
  // Bits also tell 0.0 from -0.0 and let equal NaNs match, which comparing the values would not.
  // 1.0 gives 3ff0000000000000; the padding to 16 digits keeps leading zeros, and with the
  // terminator it fits the buffer.
  static std::string D(double v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return buf;
  }
  // The same for 32 bits: 1.0f gives 3f800000. The float must not be widened to a double first, as
  // that would print other bits.
  static std::string F(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", std::bit_cast<uint32_t>(v));
    return buf;
  }
  // Ticks and kind are both printed, so two times with the same ticks but different kinds do not
  // look equal.
  static std::string T(const engine::DateTime& t) { return std::to_string(t.ticks) + "/" + std::to_string(int(t.kind)); }

  std::string out_;
};

}  // namespace save_test
