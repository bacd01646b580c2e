// Saving, the cloud copy of a save, the app's background, return and quit, and the play-time
// counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/startup_rig.hpp"
#include "platform/ads/recording_rewarded_ads.hpp"
#include "platform/notifications/recording_local_notifications.hpp"
#include "platform/service_slot.hpp"
#include "services/ads/ads_manager.hpp"

namespace {

// The content's notifications switched on, so that leaving the game schedules them.
void EnableNotifications(game::DataManager& manager) {
  // Needs loaded content, since it writes through gameData; call it after Start. The four text
  // lists get the same single entry, so the tests need not care which of them is used.
  game::Notifications n;
  n.enabled = true;
  n.titles = n.texts = n.titlesNoDamage = n.textsNoDamage = std::vector<std::string>{"waiting"};
  n.triggerTimes = std::vector<float>{3600};
  manager.gameData->gameData->notifications = n;
}

using namespace startup_test;
using game::SaveData;

// Counts the quit reports the backend has received so far. The user id in the middle of the target
// differs per record, so just the start and the end are matched. The reports are sent without
// waiting for an answer, so callers drain the client with FlushHttp first.
size_t CountQuitStatistics(const Backend& backend) {
  const auto targets = backend.targets();
  return size_t(std::count_if(targets.begin(), targets.end(), [](const std::string& t) {
    return t.rfind("/stats.php?app=and.r5&user_id=", 0) == 0 && t.ends_with("&duration=0&level=0&type=quit");
  }));
}

TEST(StartupSaving, SaveWritesTheWholeRecordAndStampsIt) {
  Rig rig;
  ASSERT_TRUE(rig.Start());
  // Moves the clock away from the start-up time, so a stamp left over from then would not pass the
  // check below.
  rig.runner->wallClock()->Advance(3600);
  rig.manager().data.softAmount = 4321;
  rig.manager().Save();
  const auto bytes = ReadText(rig.saveFile());
  const auto loaded = game::DecodeSave(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->softAmount, 4321);
  EXPECT_EQ(loaded->userId, rig.manager().data.userId);
  EXPECT_EQ(loaded->lastSave, rig.runner->wallClock()->Now());
  EXPECT_TRUE(NamesStartingWith(rig.folder(), "r5.dat.tmp").empty());
}

// Killed runs leave temporaries of any file the game writes: all go at the next start, in the
// data folder, the store's folder and the games service's, and nothing else there.
TEST(StartupSaving, TheStartSweepsTheTemporariesOfEveryFileTheGameWrites) {
  Rig rig;
  const fs::path data = rig.folder();
  fs::create_directories(data / "store");
  fs::create_directories(data / "games" / "saves" / "r5.dat");
  const fs::path swept[] = {data / "r5.dat.tmp-Ab3dE9", data / "data.json.tmp-x1Y2z3", data / "notifications.json.tmp-QwErTy",
                            data / "store" / "pending_orders.json.tmp-a1b2c3", data / "games" / "leaderboards.json.tmp-zz99zz",
                            data / "games" / "saves" / "r5.dat" / "a.bin.tmp-0a0a0a"};
  for (const fs::path& file : swept) WriteText(file, "cut short by a crash");
  const fs::path kept[] = {data / "notes.txt", data / "store" / "pending_orders.json.tmp-toolong"};
  for (const fs::path& file : kept) WriteText(file, "not a temporary of ours");
  ASSERT_TRUE(rig.Start());
  for (const fs::path& file : swept) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(StartupSaving, EachSaveKeepsTheSaveItReplacesAsTheLastGoodCopy) {
  Rig rig;
  // Leftovers at temporary names of earlier runs are not in the way.
  fs::create_directories(rig.folder() / "r5.dat.tmp" / "x");
  // The link's target does not exist. Writing through the link would create it, which the last
  // check of this test rules out.
  fs::create_symlink(rig.folder() / "elsewhere", rig.folder() / "r5.dat.tmp-link");
  WriteText(rig.folder() / "r5.dat.tmp-Ab3dE9", "cut short by a crash");
  ASSERT_TRUE(rig.Start());
  EXPECT_FALSE(fs::exists(rig.folder() / "r5.dat.tmp-Ab3dE9"));
  const fs::path lastGood = rig.folder() / "r5.dat.last-good";
  // After the second save, with 2 coins, the last good copy holds 1; after the third it holds 2.
  // The copy is thus one save behind, and does not stay at the first.
  for (const double coins : {1.0, 2.0, 3.0}) {
    rig.manager().data.softAmount = coins;
    rig.manager().Save();
    ASSERT_EQ(SaveAt(rig.saveFile()).value().softAmount, coins);
    if (coins == 1) {
      EXPECT_FALSE(fs::exists(lastGood));  // a new player had no save before
    } else {
      EXPECT_EQ(SaveAt(lastGood).value().softAmount, coins - 1);
    }
  }
  EXPECT_FALSE(fs::exists(rig.folder() / "elsewhere"));
}

TEST(StartupSaving, FailedWriteIsLoggedLeavesNoTemporaryAndTheQuitGoesOn) {
  Backend backend;
  backend.Respond(200, kFromBackend.Text());
  Rig rig(backend.url());
  ASSERT_TRUE(rig.Start());
  rig.manager().Save();
  // The save cannot be replaced: a folder with an entry stands in its place.
  fs::remove(rig.saveFile());
  // The entry inside keeps the folder from being replaced by a file or removed as an empty folder,
  // so the write fails whatever user runs the test.
  fs::create_directories(rig.saveFile() / "x");
  rig.manager().data.softAmount = 99999;
  rig.engine->NotifyQuit();
  EXPECT_TRUE(rig.log.Contains("The save was not written"));
  EXPECT_TRUE(fs::exists(rig.saveFile() / "x"));
  EXPECT_TRUE(NamesStartingWith(rig.folder(), "r5.dat.tmp").empty());
  rig.FlushHttp();
  EXPECT_EQ(CountQuitStatistics(backend), 1u);
}

// The notice strip of the main screen: its text while shown, nothing while hidden.
std::optional<std::string> SavingNotice(Rig& rig) {
  engine::GameObject* strip = rig.engine->Find("SavingNoticeStrip");
  if (!strip || !strip->activeInHierarchy()) return std::nullopt;
  return strip->Find("SavingNoticeText")->GetComponent<engine::Label>()->text();
}

// A run that cannot keep the player's progress says so in the window for as long as that is so.
TEST(StartupSaving, SavingThatFailsIsShownOnTheMainScreenUntilASaveSucceeds) {
  using Trouble = game::DataManager::SaveTrouble;
  constexpr const char* kFolder = "Your progress is not being saved: the save cannot be written to the data folder.";
  {
    Rig rig;
    ASSERT_TRUE(rig.Start());
    rig.runner->Step();
    EXPECT_EQ(SavingNotice(rig), std::nullopt);
    // The save cannot be replaced: a folder with an entry stands in its place.
    fs::create_directories(rig.saveFile() / "x");
    rig.manager().Save();
    rig.runner->Step();
    EXPECT_EQ(rig.manager().saveTrouble(), Trouble::FolderNotWritable);
    EXPECT_EQ(SavingNotice(rig), kFolder);  // the built-in copy here has no texts of its own
    fs::remove_all(rig.saveFile());
    rig.manager().Save();
    rig.runner->Step();
    EXPECT_EQ(rig.manager().saveTrouble(), Trouble::None);
    EXPECT_EQ(SavingNotice(rig), std::nullopt);
  }
  {
    // A file in the data folder's place: said from the start, and no save is tried.
    Rig rig;
    fs::remove_all(rig.folder());
    WriteText(rig.folder(), "not a folder");
    ASSERT_TRUE(rig.Start());
    rig.runner->Step();
    EXPECT_EQ(rig.manager().saveTrouble(), Trouble::FolderNotWritable);
    EXPECT_TRUE(rig.log.Contains("The data folder cannot be written"));
    EXPECT_EQ(SavingNotice(rig), kFolder);
  }
  {
    // An unreadable save with no copy to fall back on: saving is off.
    Rig rig;
    WriteText(rig.saveFile(), "damaged");
    ASSERT_TRUE(rig.Start());
    rig.runner->Step();
    EXPECT_EQ(rig.manager().saveTrouble(), Trouble::SaveUnreadable);
    EXPECT_EQ(SavingNotice(rig), "Your progress is not being saved: the save file was damaged and has no copy.");
  }
}

TEST(StartupSaving, SignedInSavesGoToTheCloudSlotAndFailuresAreLogged) {
  struct Case {
    const char* name;
    bool openOk, commitOk;
    const char* logged;
  };
  const Case cases[] = {{"both succeed", true, true, nullptr},
                        {"open fails", false, true, "Error opening Saved GameTimeoutError"},
                        {"commit fails", true, false, "Error SavingInternalError"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    platform::RecordingGamesService& games = rig.UseGames();
    ASSERT_TRUE(rig.Start());
    EXPECT_TRUE(rig.manager().SocialActivated());
    // Start-up may have committed already; cleared so that the count below belongs to the one Save
    // call.
    games.commits.clear();
    games.openStatus = c.openOk ? platform::SavedGameStatus::Success : platform::SavedGameStatus::TimeoutError;
    games.commitStatus = c.commitOk ? platform::SavedGameStatus::Success : platform::SavedGameStatus::InternalError;
    rig.manager().data.timeTotal = 77;
    rig.log.Clear();
    rig.manager().Save();
    // A failed open ends the attempt before any commit. A failed commit is still recorded by the
    // double, so that case expects one entry and an error in the log.
    ASSERT_EQ(games.commits.size(), c.openOk ? 1u : 0u);
    if (!games.commits.empty()) {
      EXPECT_EQ(games.commits[0].name, "r5.dat");
      EXPECT_EQ(games.commits[0].playTimeSeconds, 77);
      auto cloud = game::DecodeSave(games.commits[0].bytes);
      ASSERT_TRUE(cloud.has_value());
      EXPECT_EQ(cloud->userId, rig.manager().data.userId);
    }
    if (c.logged) {
      EXPECT_TRUE(rig.log.Contains(c.logged));
    }
    EXPECT_TRUE(fs::exists(rig.saveFile()));  // the local file stands either way
  }
}

TEST(StartupSaving, NotSignedInSavesOnlyLocally) {
  Rig rig;
  platform::RecordingGamesService& games = rig.UseGames();
  games.signInSucceeds = false;
  ASSERT_TRUE(rig.Start());
  EXPECT_EQ(games.calls, (std::vector<std::string>{"Activate", "Authenticate"}));
  rig.manager().SaveLevel(3);
  EXPECT_TRUE(fs::exists(rig.saveFile()));
  // Still the two calls from start-up: without a sign-in, saving asks nothing of the games
  // service.
  EXPECT_EQ(games.calls.size(), 2u);
}

TEST(StartupSaving, BackgroundSavesNotifiesAndReportsOnlyWithoutAnAdvertisementShowing) {
  enum class Ads { NoManager, Showing, NotShowing };
  struct Case {
    const char* name;
    Ads ads;
    bool handled;
  };
  // A missing manager counts like a showing advertisement: the pause is then not handled, and
  // nothing is saved, cancelled or reported.
  const Case cases[] = {{"no advertisement manager", Ads::NoManager, false},
                        {"advertisement showing", Ads::Showing, false},
                        {"no advertisement showing", Ads::NotShowing, true}};
  Backend backend;
  backend.Respond(200, kFromBackend.Text());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(backend.url());
    // The backend outlives the rigs of all three cases and keeps its targets, so each case counts
    // from here.
    const size_t statsBefore = CountQuitStatistics(backend);
    // Each double is declared before the scope that puts it in its slot, so the scope is destroyed
    // while the double still lives.
    platform::RecordingLocalNotifications notifications;
    platform::ServiceSlot<platform::LocalNotifications>::Scope notificationsSlot(notifications);
    platform::RecordingRewardedAds ads;
    platform::ServiceSlot<platform::RewardedAds>::Scope adsSlot(ads);
    ASSERT_TRUE(rig.Start());
    rig.runner->Step();  // the game scene's managers start
    game::AdsManager* manager = game::AdsManager::Instance.get();
    ASSERT_TRUE(manager);
    if (c.ads == Ads::NoManager) {
      rig.engine->Destroy(&manager->gameObject());
      rig.runner->Step();
    } else if (c.ads == Ads::Showing) {
      ads.ready = true;
      manager->ShowAd(game::AdType::Basic);
    }
    EnableNotifications(rig.manager());
    rig.engine->NotifyPause(true);
    rig.FlushHttp();
    // Start-up itself writes no save file here, so its presence shows that the pause saved.
    EXPECT_EQ(fs::exists(rig.saveFile()), c.handled);
    EXPECT_EQ(notifications.cancels, c.handled ? 1 : 0);
    EXPECT_EQ(CountQuitStatistics(backend) - statsBefore, c.handled ? 1u : 0u);
  }
}

TEST(StartupSaving, BackgroundOrQuitBeforeTheDataIsLoadedOnlyReports) {
  Backend backend;
  backend.Respond(200, kFromBackend.Text());
  Rig rig(backend.url());
  rig.engine->LoadScene(scenes::Boot);  // the manager has started; the content is not there yet
  ASSERT_FALSE(rig.manager().IsDataLoaded());
  {
    // The advertisement manager lives in the game scene; without one the pause does nothing.
    engine::Engine::BuildScope scope(*rig.engine);
    rig.engine->Create("AdsManager")->AddComponent<game::AdsManager>();
  }
  rig.engine->NotifyPause(true);
  rig.engine->NotifyQuit();
  rig.FlushHttp();
  EXPECT_FALSE(fs::exists(rig.saveFile()));
  // One report comes from the pause and one from the quit, though neither saved.
  EXPECT_EQ(CountQuitStatistics(backend), 2u);
}

TEST(StartupSaving, QuitSavesThenNotifiesThenReports) {
  Backend backend;
  backend.Respond(200, kFromBackend.Text());
  Rig rig(backend.url());
  ASSERT_TRUE(rig.Start());
  std::vector<std::string> order;
  platform::RecordingLocalNotifications notifications;
  platform::ServiceSlot<platform::LocalNotifications>::Scope notificationsSlot(notifications);
  EnableNotifications(rig.manager());
  // Looks for the save file at the moment the old notifications are cancelled, which is how the
  // order is seen. Cancelling twice would add a second entry and fail the comparison below.
  notifications.onCancelAll = [&] {
    order.push_back(fs::exists(rig.saveFile()) ? "notify after save" : "notify before save");
  };
  rig.engine->NotifyQuit();
  rig.FlushHttp();
  EXPECT_EQ(order, std::vector<std::string>{"notify after save"});
  EXPECT_EQ(CountQuitStatistics(backend), 1u);
}

TEST(StartupSaving, PlayTimeCountsRealSecondsWhateverTheTimeScale) {
  Rig rig;
  ASSERT_TRUE(rig.Start());
  const float total = rig.manager().data.timeTotal;
  const float duration = rig.manager().data.playDuration;
  // Stops scaled time, so a counter fed by it would stand still while the 90 seconds pass.
  rig.engine->clock().SetTimeScale(0);
  rig.runner->StepSeconds(90);
  EXPECT_EQ(rig.manager().data.timeTotal, total + 90);
  EXPECT_EQ(rig.manager().data.playDuration, duration + 90);
  // The counter follows the record in use, a replaced one included.
  rig.manager().data = SaveData{};
  // The fresh record starts at 0. A counter keeping its own sum would write at least 92 here
  // instead of 2.
  rig.runner->StepSeconds(2);
  EXPECT_EQ(rig.manager().data.timeTotal, 2);
}

}  // namespace
