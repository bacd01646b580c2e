// Peer for the save-file interoperability tests: declares the save records under the same names and
// member order as the game and reads or writes them with the runtime's own binary formatter.
//   dump FILE           read FILE and print every field, one per line
//   write SCENARIO FILE write a save with chosen values
//   copy IN OUT         read IN and write it again to OUT
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum UpgradeType { Fitness, MinDamage, MaxDamage, Luck, Blacksmith, Trading }
public enum CustomizeCategory { Head, Earring, Torso, LeftHand, RightHand, Legs }

[Serializable] public class QuestSaveData {
  public int questId; public int finishedQuestId; public int currentValue; public int goal;
  public double goalCoins; public double currentCoins; public int progressGoal; public int enemyId; public bool finished;
}
[Serializable] public class CustomizeItemSaveData { public int id; public bool isNew; public CustomizeCategory category; }
[Serializable] public class EqupiedItemSaveData { public int id; public CustomizeCategory category; }
[Serializable] public class EnemyDefeatedSaveData { public int level; public int amount; }
[Serializable] public class PersistentData {
  public long upgrades; public long forges; public long trees; public long cauldrums; public long softResets;
  public bool showedSettingsNotifications; public List<EnemyDefeatedSaveData> enemies;
}
[Serializable] public class UpgradeSaveData {
  public UpgradeType upgradeType; public int level; public double value; public int levelDiff; public bool levelDiffThreat;
  public int fitnessLevelDiffThreatCount;
  public UpgradeSaveData(UpgradeType t, int l, double v) { upgradeType = t; level = l; value = v; }
}
[Serializable] public class SaveData {
  public string userId; public double hardAmount; public double softAmount; public double maxSoftAmount;
  public double unclaimedSoftAmount; public double unclaimedHardAmount; public int version; public int rateLikeGame;
  public int level; public int curLevel; public bool userInited; public int appStarts; public float timeTotal;
  public int cauldron; public int forgeAdLuck; public int freeUpgrades; public float idleTimeBonus; public float playDuration;
  public int finishedQuests; public int performance = 60; public bool allowMusic = true; public bool allowSound = true;
  public bool allowGrolmSpeech = true; public bool showRange = true; public string currentLanguage;
  public CustomizeCategory lastOpenCategory = CustomizeCategory.Head; public int rateShowedAt; public bool ratePositive;
  public List<EnemyDefeatedSaveData> enemiesDefeatedData = new List<EnemyDefeatedSaveData>();
  public List<int> dailyRewardsClaimed = new List<int>(); public DateTime lastDailyRewardClaimed; public DateTime lastSave;
  public float axeDamage; public double axeDamageV2; public List<int> tutorialStep = new List<int>();
  public List<UpgradeSaveData> upgradeSaveData = new List<UpgradeSaveData>(); public List<string> inApps = new List<string>();
  public int coinMultiplierCountdown; public int maxCoinMultiplierCountdown; public int damageMultiplierCountdown;
  public int maxDamageMultiplierCountdown; public float forgingSuccessBooster = 1f; public int forgingLevel;
  public double softResetTradingValue; public Dictionary<string, int> multipliersCooldown = new Dictionary<string, int>();
  public decimal totalInApps; public string inappCurrency; public List<string> achievements;
  public List<EqupiedItemSaveData> equpiedItemsSaveData = new List<EqupiedItemSaveData>();
  public QuestSaveData questSaveData = new QuestSaveData();
  public List<CustomizeItemSaveData> acquiredCustomizeItems = new List<CustomizeItemSaveData>();
  public bool questsFeatureUnlocked; public PersistentData persistentData;
}

public static class Peer {
  static StringBuilder o = new StringBuilder();
  static void Line(string name, string value) { o.Append(name).Append('=').Append(value).Append('\n'); }
  static string D(double v) { return BitConverter.DoubleToInt64Bits(v).ToString("x16"); }
  static string F(float v) { return BitConverter.ToInt32(BitConverter.GetBytes(v), 0).ToString("x8"); }
  static string S(string s) { return s == null ? "null" : "\"" + s + "\""; }
  static string B(bool b) { return b ? "1" : "0"; }
  static string T(DateTime t) { return t.Ticks.ToString(CultureInfo.InvariantCulture) + "/" + ((int)t.Kind); }
  static string I(long v) { return v.ToString(CultureInfo.InvariantCulture); }

  static void List<T>(string name, List<T> list, Action<string, T> each) {
    if (list == null) { Line(name, "null"); return; }
    Line(name + ".count", I(list.Count));
    for (int i = 0; i < list.Count; i++) each(name + "[" + i + "]", list[i]);
  }
  static void Kills(string p, EnemyDefeatedSaveData e) {
    if (e == null) { Line(p, "null"); return; }
    Line(p + ".level", I(e.level)); Line(p + ".amount", I(e.amount));
  }

  static string Dump(SaveData s) {
    o.Clear();
    Line("userId", S(s.userId)); Line("hardAmount", D(s.hardAmount)); Line("softAmount", D(s.softAmount));
    Line("maxSoftAmount", D(s.maxSoftAmount)); Line("unclaimedSoftAmount", D(s.unclaimedSoftAmount));
    Line("unclaimedHardAmount", D(s.unclaimedHardAmount)); Line("version", I(s.version));
    Line("rateLikeGame", I(s.rateLikeGame)); Line("level", I(s.level)); Line("curLevel", I(s.curLevel));
    Line("userInited", B(s.userInited)); Line("appStarts", I(s.appStarts)); Line("timeTotal", F(s.timeTotal));
    Line("cauldron", I(s.cauldron)); Line("forgeAdLuck", I(s.forgeAdLuck)); Line("freeUpgrades", I(s.freeUpgrades));
    Line("idleTimeBonus", F(s.idleTimeBonus)); Line("playDuration", F(s.playDuration));
    Line("finishedQuests", I(s.finishedQuests)); Line("performance", I(s.performance));
    Line("allowMusic", B(s.allowMusic)); Line("allowSound", B(s.allowSound));
    Line("allowGrolmSpeech", B(s.allowGrolmSpeech)); Line("showRange", B(s.showRange));
    Line("currentLanguage", S(s.currentLanguage)); Line("lastOpenCategory", I((int)s.lastOpenCategory));
    Line("rateShowedAt", I(s.rateShowedAt)); Line("ratePositive", B(s.ratePositive));
    List("enemiesDefeatedData", s.enemiesDefeatedData, Kills);
    List("dailyRewardsClaimed", s.dailyRewardsClaimed, (p, v) => Line(p, I(v)));
    Line("lastDailyRewardClaimed", T(s.lastDailyRewardClaimed)); Line("lastSave", T(s.lastSave));
    Line("axeDamage", F(s.axeDamage)); Line("axeDamageV2", D(s.axeDamageV2));
    List("tutorialStep", s.tutorialStep, (p, v) => Line(p, I(v)));
    List("upgradeSaveData", s.upgradeSaveData, (p, u) => {
      if (u == null) { Line(p, "null"); return; }
      Line(p + ".upgradeType", I((int)u.upgradeType)); Line(p + ".level", I(u.level)); Line(p + ".value", D(u.value));
      Line(p + ".levelDiff", I(u.levelDiff)); Line(p + ".levelDiffThreat", B(u.levelDiffThreat));
      Line(p + ".fitnessLevelDiffThreatCount", I(u.fitnessLevelDiffThreatCount));
    });
    List("inApps", s.inApps, (p, v) => Line(p, S(v)));
    Line("coinMultiplierCountdown", I(s.coinMultiplierCountdown));
    Line("maxCoinMultiplierCountdown", I(s.maxCoinMultiplierCountdown));
    Line("damageMultiplierCountdown", I(s.damageMultiplierCountdown));
    Line("maxDamageMultiplierCountdown", I(s.maxDamageMultiplierCountdown));
    Line("forgingSuccessBooster", F(s.forgingSuccessBooster)); Line("forgingLevel", I(s.forgingLevel));
    Line("softResetTradingValue", D(s.softResetTradingValue));
    if (s.multipliersCooldown == null) Line("multipliersCooldown", "null");
    else {
      Line("multipliersCooldown.count", I(s.multipliersCooldown.Count));
      foreach (var k in s.multipliersCooldown.Keys.OrderBy(k => k, StringComparer.Ordinal))
        Line("multipliersCooldown[" + S(k) + "]", I(s.multipliersCooldown[k]));
    }
    Line("totalInApps", s.totalInApps.ToString(CultureInfo.InvariantCulture)); Line("inappCurrency", S(s.inappCurrency));
    List("achievements", s.achievements, (p, v) => Line(p, S(v)));
    List("equpiedItemsSaveData", s.equpiedItemsSaveData, (p, e) => {
      if (e == null) { Line(p, "null"); return; }
      Line(p + ".id", I(e.id)); Line(p + ".category", I((int)e.category));
    });
    var q = s.questSaveData;
    if (q == null) Line("questSaveData", "null");
    else {
      Line("questSaveData.questId", I(q.questId)); Line("questSaveData.finishedQuestId", I(q.finishedQuestId));
      Line("questSaveData.currentValue", I(q.currentValue)); Line("questSaveData.goal", I(q.goal));
      Line("questSaveData.goalCoins", D(q.goalCoins)); Line("questSaveData.currentCoins", D(q.currentCoins));
      Line("questSaveData.progressGoal", I(q.progressGoal)); Line("questSaveData.enemyId", I(q.enemyId));
      Line("questSaveData.finished", B(q.finished));
    }
    List("acquiredCustomizeItems", s.acquiredCustomizeItems, (p, c) => {
      if (c == null) { Line(p, "null"); return; }
      Line(p + ".id", I(c.id)); Line(p + ".isNew", B(c.isNew)); Line(p + ".category", I((int)c.category));
    });
    Line("questsFeatureUnlocked", B(s.questsFeatureUnlocked));
    var pd = s.persistentData;
    if (pd == null) Line("persistentData", "null");
    else {
      Line("persistentData.upgrades", I(pd.upgrades)); Line("persistentData.forges", I(pd.forges));
      Line("persistentData.trees", I(pd.trees)); Line("persistentData.cauldrums", I(pd.cauldrums));
      Line("persistentData.softResets", I(pd.softResets));
      Line("persistentData.showedSettingsNotifications", B(pd.showedSettingsNotifications));
      List("persistentData.enemies", pd.enemies, Kills);
    }
    return o.ToString();
  }

  // Saves with chosen values. "used" has a cooldown map that held entries and was emptied again, which
  // the formatter writes in a different shape from a map never used.
  static SaveData Scenario(string name) {
    var s = new SaveData();
    if (name == "fresh") return s;
    s.userId = "0F8FAD5B-D9CB-469F-A165-70867728950E"; s.hardAmount = 25; s.softAmount = 1234.75;
    s.maxSoftAmount = 99999.5; s.unclaimedSoftAmount = 0.1; s.version = 1; s.rateLikeGame = 2; s.level = 7; s.curLevel = 6;
    s.userInited = true; s.appStarts = 3; s.timeTotal = 5025.5f; s.cauldron = 40; s.freeUpgrades = 2; s.idleTimeBonus = 600;
    s.playDuration = 5025.5f; s.finishedQuests = 4; s.performance = 30; s.allowMusic = false; s.allowGrolmSpeech = false;
    s.currentLanguage = "fr-FR"; s.lastOpenCategory = CustomizeCategory.Torso; s.ratePositive = true;
    s.enemiesDefeatedData.Add(new EnemyDefeatedSaveData { level = 0, amount = 50 });
    s.enemiesDefeatedData.Add(new EnemyDefeatedSaveData { level = 1, amount = 12 });
    s.lastSave = new DateTime(2026, 3, 29, 1, 30, 15, 250, DateTimeKind.Local);
    s.lastDailyRewardClaimed = new DateTime(2025, 12, 31, 23, 59, 59, DateTimeKind.Utc);
    s.axeDamage = 37.5f; s.axeDamageV2 = 41.25;
    s.tutorialStep.AddRange(new[] { 0, 1, 2 });
    s.upgradeSaveData.Add(new UpgradeSaveData(UpgradeType.Fitness, 3, 1.5) { levelDiff = 19 });
    s.upgradeSaveData.Add(new UpgradeSaveData(UpgradeType.MinDamage, 2, 5));
    s.upgradeSaveData.Add(new UpgradeSaveData(UpgradeType.MaxDamage, 2, 10));
    s.upgradeSaveData.Add(new UpgradeSaveData(UpgradeType.Luck, 0, 35) { levelDiff = 10, levelDiffThreat = true });
    s.upgradeSaveData.Add(new UpgradeSaveData(UpgradeType.Blacksmith, 1, 82) { levelDiff = 5, levelDiffThreat = true });
    s.upgradeSaveData.Add(new UpgradeSaveData(UpgradeType.Trading, 4, 1) { fitnessLevelDiffThreatCount = 2 });
    s.inApps.Add("gems_small"); s.inApps.Add("gems_big");
    s.coinMultiplierCountdown = 100; s.maxCoinMultiplierCountdown = 300; s.forgingSuccessBooster = 0.75f;
    s.forgingLevel = 9; s.softResetTradingValue = 12.5;
    s.totalInApps = 4.99m; s.inappCurrency = "EUR";
    s.achievements = new List<string> { "ach_1", "ach_2" };
    s.equpiedItemsSaveData.Add(new EqupiedItemSaveData { id = 3, category = CustomizeCategory.Legs });
    s.questSaveData = new QuestSaveData { questId = 5, finishedQuestId = 4, currentValue = 7, goal = 10, goalCoins = 500,
                                          currentCoins = 120.5, progressGoal = 3, enemyId = 2 };
    s.acquiredCustomizeItems.Add(new CustomizeItemSaveData { id = 3, isNew = true, category = CustomizeCategory.Legs });
    s.acquiredCustomizeItems.Add(new CustomizeItemSaveData { id = 8, category = CustomizeCategory.Head });
    s.questsFeatureUnlocked = true;
    s.persistentData = new PersistentData { upgrades = 11, forges = 6, trees = 5000000000L, cauldrums = 2, softResets = 1,
                                            showedSettingsNotifications = true,
                                            enemies = new List<EnemyDefeatedSaveData>() };
    s.persistentData.enemies.Add(new EnemyDefeatedSaveData { level = 3, amount = 70 });
    if (name == "full") {
      s.multipliersCooldown["Warp"] = 120; s.multipliersCooldown["Damage x2"] = 3600;
      s.multipliersCooldown["Coins"] = 1;
    } else if (name == "used") {
      s.multipliersCooldown["Warp"] = 5; s.multipliersCooldown.Clear();
    } else throw new ArgumentException("unknown scenario " + name);
    return s;
  }

  static SaveData Read(string path) {
    using (var f = File.OpenRead(path)) return (SaveData)new BinaryFormatter().Deserialize(f);
  }
  static void Write(SaveData s, string path) {
    using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, s);
  }

  public static int Main(string[] args) {
    Console.Out.NewLine = "\n";
    if (args.Length == 2 && args[0] == "dump") { Console.Out.Write(Dump(Read(args[1]))); return 0; }
    if (args.Length == 3 && args[0] == "write") { Write(Scenario(args[1]), args[2]); return 0; }
    if (args.Length == 3 && args[0] == "copy") { Write(Read(args[1]), args[2]); return 0; }
    Console.Error.WriteLine("usage: dump FILE | write SCENARIO FILE | copy IN OUT");
    return 2;
  }
}
