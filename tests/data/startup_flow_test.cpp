// The start-up around the content: the first launch, the local save and its reset, the cloud
// copy, the languages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

#include "data/atomic_file.hpp"
#include "data/save_repair.hpp"
#include "data/startup_rig.hpp"
#include "gameplay/loop/game_manager.hpp"

namespace {

using namespace startup_test;
using game::SaveData;

// The ASSERT leaves just this helper, not the test that called it; the test is marked failed and
// goes on.
void WriteSave(Rig& rig, const SaveData& save) {
  ASSERT_TRUE(game::WriteFileAtomically(rig.saveFile(), game::SerializeSave(save)).ok);
}

// The values serve as marks: LOCAL-PLAYER shows whose record is in use, 3 starts become 4 once it
// is loaded, and 1234 coins tell it from a fresh record. The play time is the caller's, as it
// decides against a cloud copy.
SaveData PlayedSave(float timeTotal) {
  SaveData s;
  s.userId = "LOCAL-PLAYER";
  s.userInited = true;
  s.appStarts = 3;
  s.timeTotal = timeTotal;
  s.softAmount = 1234;
  s.currentLanguage = "en";
  return s;
}

TEST(StartupFlow, FirstLaunchOfflineStartsFromTheBuiltInCopy) {
  Rig rig;
  rig.engine->app().systemLanguage = engine::SystemLanguage::German;
  ASSERT_TRUE(rig.Start());
  const SaveData& data = rig.manager().data;
  ASSERT_TRUE(data.userId.has_value());
  // The length of a GUID as text: 32 hex digits and 4 dashes.
  EXPECT_EQ(data.userId->size(), 36u);
  EXPECT_TRUE(data.userInited);
  // The launch that creates the record is counted too.
  EXPECT_EQ(data.appStarts, 1);
  EXPECT_EQ(data.softAmount, kBuiltIn.startCoins);
  EXPECT_EQ(data.hardAmount, 7);
  EXPECT_EQ(data.version, 1);
  EXPECT_EQ(data.currentLanguage, "de-DE");
  EXPECT_FALSE(data.allowGrolmSpeech);
  EXPECT_EQ(data.lastSave, rig.runner->wallClock()->Now());
  EXPECT_EQ(ReadText(rig.cacheFile()), kBuiltIn.Text());
  // DATA_LOADED once, after "GameScene" has loaded; the manager lives on in it.
  EXPECT_EQ(dataLoadedScenes(), std::vector<std::string>{"GameScene"});
  EXPECT_FALSE(rig.manager().SocialActivated());
  EXPECT_EQ(rig.permission.requests.size(), 1u);
  EXPECT_EQ(rig.engine->app().sleepTimeout, engine::AppServices::NeverSleep);
  EXPECT_EQ(rig.engine->app().targetFrameRate, 60);
  // Nothing is saved until something saves.
  EXPECT_FALSE(fs::exists(rig.saveFile()));
}

// Start amounts of a content below zero would be written into the first save as they stand.
TEST(StartupFlow, StartAmountsBelowZeroCountAsNone) {
  Doc content;
  content.startCoins = -5;
  content.startGems = -20;
  Rig rig;
  WriteText(rig.assets() / "data.json", content.Text());
  ASSERT_TRUE(rig.Start());
  EXPECT_EQ(rig.manager().data.softAmount, 0);
  EXPECT_EQ(rig.manager().data.hardAmount, 0);
  EXPECT_TRUE(rig.log.Contains("The content gives the start gems as -20"));
  rig.manager().Save();
  EXPECT_EQ(SaveAt(rig.saveFile()).value().hardAmount, 0);
}

TEST(StartupFlow, LocalSaveIsLoadedRepairedAndCounted) {
  Rig rig;
  SaveData save = PlayedSave(50);
  save.performance = 30;
  // Both optional members are emptied, as in a save that lacks them, so that their presence after
  // the start proves the repair.
  save.achievements.reset();
  save.persistentData.reset();
  WriteSave(rig, save);
  ASSERT_TRUE(rig.Start());
  const SaveData& data = rig.manager().data;
  EXPECT_EQ(*data.userId, "LOCAL-PLAYER");
  EXPECT_EQ(data.softAmount, 1234);  // no first-start set-up again
  EXPECT_EQ(data.appStarts, 4);
  EXPECT_TRUE(data.achievements.has_value());
  EXPECT_TRUE(data.persistentData.has_value());
  // PlayedSave in this file sets no upgrades, so the six entries come from the start-up.
  EXPECT_EQ(data.upgradeSaveData.size(), 6u);
  // Goes with the saved performance of 30; the first launch, with a new record, gets 60.
  EXPECT_EQ(rig.engine->app().targetFrameRate, -1);
}

// Each amount the game adds to, poisoned one way per row in a save the encoder writes and loaded
// through the start-up: what every field comes back as, and one warning per field put right. The
// last row holds sound values, which stay to the last bit.
TEST(StartupFlow, AmountsThatAreNotSoundLoadRepairedFieldByField) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // The order is fixed: the first four values match the four columns of repaired in each field,
  // and the sound value has to stay last, because the loop knows it by its position.
  const double held[] = {kInf, std::nan(""), -kInf, -7, 12.5};
  // Comes to 1851, from the 1234 coins of PlayedSave and the goal of 150 set in the loop. Changing
  // either one changes the expected goal.
  constexpr double kDrawnGoal = 1234 * 1.5;  // the quest's share of 150 % of the balance
  // One row of the table for each amount: the text to look for in the log, how to spoil the
  // amount, how to read it back, and what each unsound value turns into. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Field {
    const char* logged;
    void (*poison)(SaveData&, double);
    double (*read)(const SaveData&);
    double repaired[std::size(held) - 1];  // the sound row stays
  };
  // Most rows read alike: plus infinity becomes the largest finite value of the field's type, and
  // NaN, minus infinity and -7 become the field's starting value. The booster and playDuration
  // depart from this, as their rows show.
  const Field fields[] = {
      {"as questSaveData.currentCoins;", [](SaveData& s, double v) { s.questSaveData.currentCoins = v; },
       [](const SaveData& s) { return s.questSaveData.currentCoins; }, {kMax, 0, 0, 0}},
      {"as questSaveData.goalCoins;", [](SaveData& s, double v) { s.questSaveData.goalCoins = v; },
       [](const SaveData& s) { return s.questSaveData.goalCoins; }, {kMax, kDrawnGoal, kDrawnGoal, kDrawnGoal}},
      {"as unclaimedSoftAmount;", [](SaveData& s, double v) { s.unclaimedSoftAmount = v; },
       [](const SaveData& s) { return s.unclaimedSoftAmount; }, {kMax, 0, 0, 0}},
      {"as unclaimedHardAmount;", [](SaveData& s, double v) { s.unclaimedHardAmount = v; },
       [](const SaveData& s) { return s.unclaimedHardAmount; }, {kMax, 0, 0, 0}},
      {"as softResetTradingValue;", [](SaveData& s, double v) { s.softResetTradingValue = v; },
       [](const SaveData& s) { return s.softResetTradingValue; }, {kMax, 0, 0, 0}},
      {"as idleTimeBonus;", [](SaveData& s, double v) { s.idleTimeBonus = float(v); },
       [](const SaveData& s) { return double(s.idleTimeBonus); }, {kFloatMax, 0, 0, 0}},
      // Below zero is where failed forges take the booster.
      {"as forgingSuccessBooster;", [](SaveData& s, double v) { s.forgingSuccessBooster = float(v); },
       [](const SaveData& s) { return double(s.forgingSuccessBooster); }, {1, 1, 1, -7}},
      {"as playDuration;", [](SaveData& s, double v) { s.playDuration = float(v); },
       [](const SaveData& s) { return double(s.playDuration); }, {0, 0, 0, 0}},
      {"as the MinDamage upgrade's value;", [](SaveData& s, double v) { s.upgradeSaveData[1].value = v; },
       [](const SaveData& s) { return s.upgradeSaveData[1].value; }, {kMax, 5, 5, 5}},
      {"as the MaxDamage upgrade's value;", [](SaveData& s, double v) { s.upgradeSaveData[2].value = v; },
       [](const SaveData& s) { return s.upgradeSaveData[2].value; }, {kMax, 10, 10, 10}},
      {"as the Trading upgrade's value;", [](SaveData& s, double v) { s.upgradeSaveData[5].value = v; },
       [](const SaveData& s) { return s.upgradeSaveData[5].value; }, {kMax, 1, 1, 1}},
  };
  for (size_t row = 0; row < std::size(held); ++row) {
    SCOPED_TRACE(held[row]);
    Rig rig;
    SaveData save = PlayedSave(50);
    // Gives the repair a coin quest to work out a new goalCoins from.
    save.questSaveData.questId = 11;  // a coin quest
    save.questSaveData.goal = 150;
    // Has to come before the poisoning, which writes to upgrades 1, 2 and 5 by index; without it
    // those entries would not exist.
    game::SaveRepair::AddMissingUpgrades(save);
    // All the amounts are spoiled in the same save, so one start per row also shows that repairing
    // one field does not disturb another.
    for (const Field& f : fields) f.poison(save, held[row]);
    WriteSave(rig, save);
    ASSERT_TRUE(rig.Start());
    for (const Field& f : fields) {
      SCOPED_TRACE(f.logged);
      const bool sound = row == std::size(held) - 1;
      // Equality is exact. It also holds for the float fields, because -7 and 12.5 have exact
      // float values.
      EXPECT_EQ(f.read(rig.manager().data), sound ? held[row] : f.repaired[row]);
      // Written as a negated equality so that the intent is plain: a field counts as changed when
      // the repaired value differs from the held one. The booster at -7 keeps its value, so no
      // warning is due, while NaN equals nothing and always counts as changed.
      const bool changed = !sound && !(f.repaired[row] == held[row]);
      // Counts exactly, so a field reported twice fails as well as one not reported.
      EXPECT_EQ(rig.log.Count(f.logged), changed ? 1u : 0u);
    }
  }
}

TEST(StartupFlow, UnreadableSaveIsMovedAsideAndTheLastGoodCopyIsPlayedWhenThereIsOne) {
  struct Odd {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // Three things that can sit at the save's path without being a readable save. The folder has
  // something in it, so it cannot be removed as an empty one, and the pipe has no writer, so a
  // plain blocking open for reading would wait forever.
  const Odd odd[] = {
      {"damaged bytes", [](const fs::path& p) { WriteText(p, "not a save at all"); }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "keep"); }},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  // Each of the three is started with and without a last good copy, which makes six starts.
  for (const Odd& o : odd) {
    for (const bool withLastGood : {true, false}) {
      SCOPED_TRACE(std::string(o.what) + (withLastGood ? ", a last good copy" : ", no last good copy"));
      Rig rig;
      o.make(rig.saveFile());
      const fs::path lastGood = rig.folder() / "r5.dat.last-good";
      if (withLastGood) {
        ASSERT_TRUE(game::WriteFileAtomically(lastGood, game::SerializeSave(PlayedSave(50))).ok);
      }
      ASSERT_TRUE(rig.Start());
      // Kept under a dated name, whatever it is.
      const std::vector<std::string> aside = NamesStartingWith(rig.folder(), "r5.dat.damaged-");
      ASSERT_EQ(aside.size(), 1u);
      // symlink_status looks at the entry itself without opening it or following a link, so it
      // works for the folder and the pipe too.
      EXPECT_TRUE(fs::exists(fs::symlink_status(rig.folder() / aside[0])));
      // Just the plain file is read back; reading the pipe would block with nobody writing to it.
      if (std::string(o.what) == "damaged bytes") {
        EXPECT_EQ(ReadText(rig.folder() / aside[0]), "not a save at all");
      }
      EXPECT_TRUE(rig.log.Contains("it was moved to " + (rig.folder() / aside[0]).string()));
      const SaveData& data = rig.manager().data;
      EXPECT_EQ(data.upgradeSaveData.size(), 6u);
      // Without a last good copy the player starts from a new record and saving is off; with one,
      // saving stays on.
      EXPECT_EQ(rig.manager().SavingDisabled(), !withLastGood);
      if (withLastGood) {
        EXPECT_EQ(*data.userId, "LOCAL-PLAYER");
        // Three starts in the copy plus this one; the fresh record below has just this one.
        EXPECT_EQ(data.appStarts, 4);
        EXPECT_TRUE(rig.log.Contains("Playing from the last good copy of the save, " + lastGood.string()));
      } else {
        EXPECT_EQ(data.appStarts, 1);
        EXPECT_TRUE(rig.log.Contains("starting afresh"));
      }
      // 777 is set after loading, so finding it in the file proves that quitting wrote the record,
      // and not that an old file was left there.
      rig.manager().data.softAmount = 777;
      rig.engine->NotifyQuit();
      const std::optional<SaveData> written = SaveAt(rig.saveFile());
      // With saving off, quitting leaves no readable save at the path.
      EXPECT_EQ(written.has_value(), withLastGood);
      if (written) {
        // The last good copy still has the 1234 coins of PlayedSave, so the save on quitting did
        // not overwrite it with the new record.
        EXPECT_EQ(written->softAmount, 777);
        // The copy played from stays the last good copy until the save it became is replaced.
        EXPECT_EQ(SaveAt(lastGood).value().softAmount, 1234);
      }
    }
  }
}

// A save that is gone from beside its last good copy (deleted, or a link to a drive not mounted) is
// no new player: the copy is played, and no save of the run replaces it with a fresh record.
TEST(StartupFlow, ASaveGoneFromBesideItsLastGoodCopyPlaysTheCopy) {
  using Trouble = game::DataManager::SaveTrouble;
  enum class LastGood { Good, Damaged, Unopenable, None };
  struct Case {
    const char* name;
    bool link;  // a link that leads nowhere in the save's place, else nothing at all
    LastGood lastGood;
    Trouble trouble;
    const char* logged;
  };
  const Case cases[] = {
      {"missing, a good copy", false, LastGood::Good, Trouble::None, "r5.dat is missing"},
      {"a dead link, a good copy", true, LastGood::Good, Trouble::None, "a link that leads nowhere"},
      {"a dead link, no copy", true, LastGood::None, Trouble::SaveUnopenable, "is a link that leads nowhere; it is left"},
      {"missing, a damaged copy", false, LastGood::Damaged, Trouble::SaveUnreadable, "No last good copy of the save can be read"},
      {"missing, a copy that cannot be opened", false, LastGood::Unopenable, Trouble::SaveUnopenable,
       "The last good copy of the save cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    const fs::path lastGood = rig.folder() / "r5.dat.last-good";
    if (c.link) fs::create_symlink(rig.root / "unmounted" / "r5.dat", rig.saveFile());
    switch (c.lastGood) {
      case LastGood::Good: ASSERT_TRUE(game::WriteFileAtomically(lastGood, game::SerializeSave(PlayedSave(50))).ok); break;
      case LastGood::Damaged: WriteText(lastGood, "damaged"); break;
      case LastGood::Unopenable: fs::create_symlink(lastGood, lastGood); break;  // a loop: opening fails
      case LastGood::None: break;
    }
    ASSERT_TRUE(rig.Start());
    EXPECT_TRUE(rig.log.Contains(c.logged));
    EXPECT_EQ(rig.manager().saveTrouble(), c.trouble);
    const bool played = c.lastGood == LastGood::Good;
    EXPECT_EQ(*rig.manager().data.userId == "LOCAL-PLAYER", played);
    // Saved twice: the second save is the one that would replace the last good copy.
    rig.manager().data.softAmount = 777;
    rig.manager().Save();
    rig.manager().Save();
    if (played) {
      EXPECT_EQ(SaveAt(rig.saveFile()).value().softAmount, 777);
      EXPECT_EQ(*SaveAt(lastGood).value().userId, "LOCAL-PLAYER");
    } else {
      EXPECT_FALSE(fs::exists(rig.saveFile()));
    }
    // What was in the save's place is kept: a link moved aside when there is a copy, left where it
    // is when there is none; a damaged copy moved aside, one that cannot be opened left as it is.
    const auto linksAside = NamesStartingWith(rig.folder(), "r5.dat.damaged-");
    EXPECT_EQ(linksAside.size(), c.link && played ? 1u : 0u);
    if (!linksAside.empty()) {
      EXPECT_TRUE(fs::is_symlink(rig.folder() / linksAside[0]));
    }
    if (c.link && !played) {
      EXPECT_TRUE(fs::is_symlink(rig.saveFile()));
    }
    EXPECT_EQ(NamesStartingWith(rig.folder(), "r5.dat.last-good.damaged-").size(), c.lastGood == LastGood::Damaged ? 1u : 0u);
    if (c.lastGood == LastGood::Unopenable) {
      EXPECT_TRUE(fs::is_symlink(lastGood));
    }
  }
}

// The hard reset's fresh record is saved over the progress on purpose: the next start plays it.
TEST(StartupFlow, AHardResetIsWhatTheNextStartPlays) {
  for (const bool saveMissing : {false, true}) {
    SCOPED_TRACE(saveMissing ? "played from the last good copy" : "played from the save");
    std::map<std::string, std::string> left;  // what the first run leaves, by file name
    {
      Rig first;
      SaveData played = PlayedSave(50);
      played.tutorialStep = {1, 2, 3, 4};
      ASSERT_TRUE(game::WriteFileAtomically(first.folder() / "r5.dat.last-good", game::SerializeSave(played)).ok);
      if (!saveMissing) WriteSave(first, played);
      ASSERT_TRUE(first.Start());
      first.runner->Step();
      ASSERT_TRUE(game::GameManager::Instance);
      game::GameManager::Instance->DoReset(false);
      first.engine->NotifyQuit();
      for (const char* file : {"r5.dat", "r5.dat.last-good"})
        if (fs::exists(first.folder() / file)) left[file] = ReadText(first.folder() / file);
    }
    Rig next;
    for (const auto& [file, bytes] : left) WriteText(next.folder() / file, bytes);
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(next.manager().data.softAmount, 0);  // the reset's, not the 1234 played
    EXPECT_EQ(next.manager().data.persistentData->softResets, 1);
    EXPECT_EQ(next.manager().saveTrouble(), game::DataManager::SaveTrouble::None);
  }
}

TEST(StartupFlow, PipesAtTheSaveAndTheCacheDoNotHoldUpTheStartUp) {
  Rig rig;
  // Opening a pipe that nobody writes to can block for good, so a start that opened either path as
  // an ordinary file would hang here instead of failing.
  ASSERT_EQ(::mkfifo(rig.saveFile().c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(rig.cacheFile().c_str(), 0600), 0);
  ASSERT_TRUE(rig.Start());
  EXPECT_TRUE(rig.log.Contains("The content cache cannot be read: not a regular file: " + rig.cacheFile().string()));
  EXPECT_EQ(ReadText(rig.cacheFile()), kBuiltIn.Text());  // replaced by the text in use
}

// A signed-in player whose cloud slot holds `cloud`.
void SignInWithCloud(Rig& rig, std::vector<uint8_t> cloud, bool openSucceeds = true) {
  // Call this before Start, so that the cloud copy is in place when the start-up asks for it. The
  // bytes are taken by value and moved into the slot.
  platform::RecordingGamesService& games = rig.UseGames();
  games.cloud["r5.dat"] = std::move(cloud);
  if (!openSucceeds) games.openStatus = platform::SavedGameStatus::TimeoutError;
}

TEST(StartupFlow, CloudCopyIsTakenOnlyWithStrictlyMorePlayTime) {
  struct Case {
    const char* name;
    float cloudTime;
    bool taken;
  };
  // The local save has a play time of 100. 101 wins, and the tie at 100 goes to the local record.
  // Infinity is greater than 100 too but must not win, so a bare comparison of the two times is
  // not enough.
  const Case cases[] = {{"more", 101, true},
                        {"equal", 100, false},
                        {"less", 99, false},
                        {"infinite", std::numeric_limits<float>::infinity(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    WriteSave(rig, PlayedSave(100));
    SaveData cloud = PlayedSave(c.cloudTime);
    // The id and the 10 starts differ from the local record, so the checks can tell which one was
    // taken: 10 becomes 11, while the local 3 becomes 4.
    cloud.userId = "CLOUD-PLAYER";
    cloud.appStarts = 10;
    cloud.persistentData.reset();
    SignInWithCloud(rig, game::SerializeSave(cloud));
    ASSERT_TRUE(rig.Start());
    const SaveData& data = rig.manager().data;
    EXPECT_TRUE(rig.manager().SocialActivated());
    EXPECT_EQ(*data.userId, c.taken ? "CLOUD-PLAYER" : "LOCAL-PLAYER");
    EXPECT_EQ(data.appStarts, c.taken ? 11 : 4);
    EXPECT_TRUE(data.persistentData.has_value());  // an adopted copy is repaired too
  }
}

TEST(StartupFlow, UnusableCloudAnswersKeepTheLocalRecord) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool openSucceeds;
    const char* logged;
  };
  const Case cases[] = {{"undecodable bytes", {1, 2, 3, 4}, true,
                         "The cloud copy of the save, the saved game \"r5.dat\", cannot be read ("},
                        {"no bytes", {}, true, nullptr},
                        {"open failed", game::SerializeSave(PlayedSave(500)), false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    WriteSave(rig, PlayedSave(100));
    SignInWithCloud(rig, c.bytes, c.openSucceeds);
    ASSERT_TRUE(rig.Start());
    EXPECT_EQ(*rig.manager().data.userId, "LOCAL-PLAYER");
    EXPECT_EQ(rig.manager().data.appStarts, 4);
    if (c.logged) {
      // Which copy, and what the game does instead.
      EXPECT_TRUE(rig.log.Contains(c.logged));
      EXPECT_TRUE(rig.log.Contains("the game goes on with the local save, which replaces the copy at the next save"));
    }
  }
}

TEST(StartupFlow, DeviceLanguagesAndTheInstalledTable) {
  using L = engine::SystemLanguage;
  // These are the codes before any table of translations is looked at, which is why pt-PT appears
  // here and yet ends as en further down.
  const std::pair<L, const char*> codes[] = {{L::French, "fr-FR"},  {L::German, "de-DE"},  {L::Italian, "it-IT"},
                                             {L::Portuguese, "pt-PT"}, {L::Russian, "ru-RU"}, {L::Spanish, "es-ES"},
                                             {L::English, "en"},      {L::Other, "en"}};
  for (auto [language, code] : codes) {
    // GetDefaultLanguage takes no argument; a new engine for each pair sets the device language it
    // goes by.
    engine::Engine e;
    e.app().systemLanguage = language;
    EXPECT_EQ(game::DataManager::GetDefaultLanguage(), code);
  }

  struct Case {
    const char* name;
    L device;
    std::optional<std::string> saved;
    bool speechFlag;
    std::string language;
    bool speech;
  };
  // In the first row the device gives pt-PT, which is not English, and with the flag off the voice
  // is off; after that the language becomes en for want of a table. The Romanian device gives en
  // from the beginning, so the voice is on with the same flag.
  const Case cases[] = {
      // The voice switch follows the device language before an unknown one becomes "en".
      {"Portuguese device, no table", L::Portuguese, std::nullopt, false, "en", false},
      {"Portuguese device, speech allowed", L::Portuguese, std::nullopt, true, "en", true},
      {"Romanian device", L::Other, std::nullopt, false, "en", true},
      {"French device with a table", L::French, std::nullopt, false, "fr-FR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    Doc doc = kBuiltIn;
    doc.playSpeechWhenNotEnglish = c.speechFlag;
    // Replaces the rig's built-in document before Start reads it; with no backend and no cache,
    // this is the content the start-up uses.
    WriteText(rig.assets() / "data.json", doc.Text());
    rig.engine->app().systemLanguage = c.device;
    ASSERT_TRUE(rig.Start());
    EXPECT_EQ(rig.manager().data.currentLanguage, c.language);
    EXPECT_EQ(rig.manager().data.allowGrolmSpeech, c.speech);
  }

  // A saved language that the new table lacks becomes "en"; a saved null too.
  for (const std::optional<std::string>& saved : {std::optional<std::string>("ru-RU"), std::optional<std::string>()}) {
    Rig rig;
    SaveData save = PlayedSave(1);
    save.currentLanguage = saved;
    WriteSave(rig, save);
    ASSERT_TRUE(rig.Start());
    EXPECT_EQ(rig.manager().data.currentLanguage, "en");
  }
}

TEST(StartupFlow, ReloadingTheGameSceneAnnouncesTheDataAgain) {
  Rig rig;
  ASSERT_TRUE(rig.Start());
  // Kept so that the check after the reload can compare addresses: a second manager with equal
  // data would not pass.
  game::DataManager* manager = &rig.manager();
  manager->LoadGameSceneRoutine();
  // The routine runs over several frames, so the runner is stepped before the list of
  // announcements is read.
  rig.runner->Step(3);
  // The first entry is from the start and the second from the reload, so the reload adds exactly
  // one.
  EXPECT_EQ(dataLoadedScenes(), (std::vector<std::string>{"GameScene", "GameScene"}));
  // The same manager lives on, with the data still loaded.
  EXPECT_EQ(&rig.manager(), manager);
  EXPECT_TRUE(rig.manager().IsDataLoaded());
}

}  // namespace
