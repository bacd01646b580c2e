// The real program, started as a player or a test harness would start it: headless without any
// display, and in a window on a virtual display (xvfb-run), driven by a script and photographed.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/prepared_save.hpp"
#include "e2e/program_run.hpp"

namespace {
namespace fs = std::filesystem;
using e2e::ExpectColours, e2e::Near, e2e::Picture, e2e::Point, e2e::Program, e2e::Result, e2e::Rgb;
using e2e::kGreen, e2e::kOrange, e2e::kPanel;

// The loading screen's bar, in the 540 by 960 screenshot: its row, its left end, its width.
constexpr int kBarRow = 780, kBarLeft = 74, kBarWidth = 392;
const Rgb kBarGold{246, 190, 40};
// The game scene's health bar over the first enemy, in the same screenshot.
constexpr int kHealthRow = 408, kHealthLeft = 268, kHealthRight = 462;
// The empty part of a multiplier bar, and the enemy panel's face over the sky.
const Rgb kBarBack{61, 43, 31}, kPanelFace{91, 104, 118};
// The dark cards of the cauldron's rewards.
const Rgb kCard{61, 70, 84};
// The advertisement's cover: its sheet over the game, its card and its light ink.
const Rgb kCoverSheet{8, 10, 16}, kCoverCard{38, 70, 120}, kCoverInk{235, 240, 250};
bool IsRed(Rgb c) { return c.r > 170 && c.g < 110 && c.b < 110; }

TEST_F(Program, HeadlessRunNeedsNoDisplayAndPhotographsTheLastFrame) {
  const Result r = Headless({"--frames", "150", "--seed", "7", "--lang", "ru", "--screenshot", "last.png"});
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture shot(dir / "last.png");
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(shot.width(), 540);
  EXPECT_EQ(shot.height(), 960);
  EXPECT_GT(shot.DistinctColours(), 20u) << "a blank picture";
  // The start-up has ended: the game scene has taken the loading screen's place.
  EXPECT_FALSE(Near(shot.At(kBarLeft + kBarWidth - 20, kBarRow), kBarGold));
}

TEST_F(Program, ScriptedWindowRunChopsTheEnemy) {
  // The script starts once the start-up has ended: the game scene is there, the enemy at full health.
  const fs::path script = WriteScript(
      "screenshot before.png\n"
      "tap 540 800\n"
      "wait 0.5\n"
      "screenshot after.png\n");
  const Result r = Windowed({"--script", script.string(), "--screenshot", "end.png"});
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture before(dir / "before.png"), after(dir / "after.png"), end(dir / "end.png");
  ASSERT_TRUE(before.loaded() && after.loaded() && end.loaded());
  EXPECT_EQ(before.width(), 540);
  EXPECT_EQ(before.height(), 960);
  EXPECT_GT(before.DistinctColours(), 20u);
  // The health bar is red from end to end; one hit of the first axe takes a third of the first
  // enemy's health, so its right end is no longer red while its left end still is.
  EXPECT_TRUE(IsRed(before.At(kHealthRight, kHealthRow)));
  EXPECT_TRUE(IsRed(after.At(kHealthLeft, kHealthRow)));
  EXPECT_FALSE(IsRed(after.At(kHealthRight, kHealthRow)));
  // Quitting saved the game.
  EXPECT_GT(fs::file_size(dir / "data" / "r5.dat"), 0u);
}

TEST_F(Program, TerminatingAHeadlessRunStillEndsItProperly) {
  // Ten million frames would take hours; the termination request ends the run with the quit
  // notice and the closing screenshot, and a clean exit. It comes once the start-up has written
  // the content cache, from inside the frame loop.
  const Result r = Headless({"--frames", "10000000", "--screenshot", "stopped.png"}, dir / "data" / "data.json");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(Picture(dir / "stopped.png").loaded());
}

TEST_F(Program, RefusesBadOptionsAndScripts) {
  EXPECT_EQ(Headless({"--frames", "ten"}).status, 2);
  EXPECT_EQ(Headless({"--lang", "../../x"}).status, 2);
  EXPECT_EQ(Headless({"--backend", "ftp://x"}).status, 2);
  EXPECT_EQ(Headless({"--bogus"}).status, 2);
  EXPECT_EQ(Headless({"--startup-limit", "0"}).status, 2);
  EXPECT_EQ(Headless({"--startup-limit", "nan"}).status, 2);
  const Result missing = Headless({"--script", (dir / "none.txt").string()});
  EXPECT_EQ(missing.status, 2);
  const Result folder = Headless({"--script", dir.string()});
  EXPECT_EQ(folder.status, 2) << "a folder is no script";
  EXPECT_NE(folder.errors.find("Is a directory"), std::string::npos) << folder.errors;
  const fs::path script = WriteScript("wait 1\n\nfly away\n");
  const Result bad = Headless({"--script", script.string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.errors.find(":3:"), std::string::npos) << bad.errors;
}

// What a bad option's message says: the fault itself, not only what the option wants.
TEST_F(Program, ABadOptionSaysWhatIsWrongWithIt) {
  const struct {
    std::vector<std::string> options;
    const char* says;
  } cases[] = {
      {{"--referrer", std::string(5000, 'r')}, "--referrer takes at most 4096 bytes; this one has 5000"},
      // Beyond its limit the install referrer would report no referrer at all.
      {{"--referrer", std::string(3000, 'r')}, "--referrer takes at most 2048 bytes; this one has 3000"},
      {{"--backend", "http://"}, "--backend http:// is refused: address names no host"},
      {{"--backend", "https://:8080/"}, "names no host"},
  };
  for (const auto& c : cases) {
    const Result r = Headless(c.options);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors.substr(0, 300);
  }
  // A language the game lacks is no fault, but the run says what it plays instead.
  const Result unknown = Headless({"--lang", "xx", "--frames", "1"});
  EXPECT_EQ(unknown.status, 0) << unknown.errors;
  EXPECT_NE(unknown.errors.find("no language xx"), std::string::npos) << unknown.errors;
  EXPECT_NE(unknown.errors.find("as if the system language were English"), std::string::npos) << unknown.errors;
}

// A screenshot that cannot be written fails the run (status 1) and says why; nothing is waited on
// (a pipe), and no part of a picture is left behind.
TEST_F(Program, AScreenshotThatCannotBeWrittenFailsTheRunAndSaysWhy) {
  const fs::path pipe = dir / "pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::vector<std::string> options;
    const char* says;
  } cases[] = {
      {{"--frames", "1", "--screenshot", "/dev/full"}, "the screenshot /dev/full was not written: not a regular file"},
      {{"--frames", "1", "--screenshot", pipe.string()}, "not a regular file"},
      // A file the system lets no one write, whatever the rights of the one running the test.
      {{"--frames", "1", "--screenshot", "/proc/version"}, "the screenshot /proc/version was not written"},
      {{"--script", WriteScript("screenshot /dev/full\n").string()}, "the screenshot /dev/full was not written"},
  };
  for (const auto& c : cases) {
    const Result r = Headless(c.options);
    EXPECT_EQ(r.status, 1) << c.says << "\n" << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
  }

  // A write cut short, as by a full disk: the file-size limit leaves room for the save, not for the
  // picture (sh counts it in blocks of 512 bytes; the signal it would send is ignored).
  const fs::path shot = dir / "cut.png";
  const std::string command = "ulimit -f 32 && trap '' XFSZ && exec '" + std::string(CHOPTAP_BINARY) +
                              "' --headless --data-dir '" + (dir / "data").string() + "' --frames 1 --screenshot '" +
                              shot.string() + "' 2> '" + (dir / "cut.txt").string() + "'";
  const int status = std::system(command.c_str());
  const std::string errors = e2e::ReadFile(dir / "cut.txt");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << errors;
  EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_FALSE(entry.path().filename().string().starts_with("cut.png")) << entry.path() << " was left behind";
}

// A backend that takes the connection and never answers holds the start-up past its limit: the
// run stops there and says so, rather than passing for a run that played.
TEST_F(Program, AStartUpPastItsLimitFailsTheRun) {
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(silent, 8), 0);
  ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string backend = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  const Result r = Headless({"--backend", backend, "--startup-limit", "1"});
  close(silent);
  EXPECT_EQ(r.status, 3) << r.errors;
  EXPECT_NE(r.errors.find("start-up did not end in 1 s"), std::string::npos) << r.errors;
}

TEST_F(Program, ScriptFaultsAtRunTimeFailTheRun) {
  const fs::path script = WriteScript("click NoSuchWidget\nwait 0.1\n");
  const Result r = Headless({"--script", script.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("NoSuchWidget"), std::string::npos) << r.errors;
}

// A player back after three hours, one kill short of the first quest: the welcome-back screen opens
// on its own, its claim brings the reward popup, chopping finishes the quest, and the customization
// screen's claim brings the quest reward screen. Each is photographed and checked at known points
// of the 540 by 960 picture (half the game's screen).
TEST_F(Program, TheWindowShowsTheWelcomeBackRewardCustomizationAndQuestRewardScreens) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(save.has_value());
  e2e::MakeOneKillShortOfTheFirstQuest(*save);
  save->lastSave = save->lastSave.AddSeconds(-3 * 3600.0);
  e2e::WriteSave(dir / "data", *save);

  // Generous waits: every screen opens on its own event and grows in before it is photographed.
  const fs::path script = WriteScript("wait 4\nscreenshot welcome_back.png\n"
                                      "click WelcomeBackClaimButton\nwait 2\nscreenshot reward.png\n"
                                      "click RewardClaimButton\nwait 2\n" +
                                      e2e::ChoppingScript() +
                                      "wait 3\nclick CustomizeButton\nwait 2\nscreenshot customize.png\n"
                                      "click QuestClaimButton\nwait 2\nscreenshot quest_reward.png\n");
  const Result r = Windowed({"--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.status, 0) << r.errors;

  struct Screen {
    const char* file;
    std::vector<Point> points;
  };
  const Screen screens[] = {
      {"welcome_back.png",
       {{"panel", 70, 260, kPanel}, {"claim button", 160, 760, kGreen}, {"double button", 120, 640, kOrange}}},
      {"reward.png", {{"panel", 80, 290, kPanel}, {"claim button", 160, 665, kGreen}}},
      {"customize.png", {{"panel", 100, 520, kPanel}, {"quest claim button", 200, 258, kGreen}}},
      {"quest_reward.png", {{"panel", 80, 480, kPanel}, {"claim button", 160, 695, kGreen}}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.file);
    Picture shot(dir / screen.file);
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    ExpectColours(shot, screen.points);
  }
}

// A player with a bought coin multiplier half run down: the main screen shows the enemy panel above
// the enemy's health bar and, under the currency bar, the coin indicator half full; the damage
// indicator beside it, with nothing running, stays hidden. Checked at known points of the 540 by 960 picture.
TEST_F(Program, TheMainScreenShowsTheEnemyPanelAndTheRunningCoinMultiplier) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(save.has_value());
  e2e::FinishTheTutorial(*save);
  save->coinMultiplierCountdown = 1800;
  save->maxCoinMultiplierCountdown = 3600;
  e2e::WriteSave(dir / "data", *save);

  const fs::path script = WriteScript("wait 4\nscreenshot main.png\n");
  const Result r = Windowed({"--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture shot(dir / "main.png");
  ASSERT_TRUE(shot.loaded());
  const auto at = [&](int x, int y) {
    const Rgb c = shot.At(x, y);
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  };
  EXPECT_TRUE(Near(shot.At(165, 115), kBarGold)) << "the coin bar's filled half: " << at(165, 115);
  EXPECT_TRUE(Near(shot.At(240, 115), kBarBack)) << "the coin bar's empty half: " << at(240, 115);
  EXPECT_FALSE(Near(shot.At(380, 115), kBarBack)) << "no damage bar beside it: " << at(380, 115);
  EXPECT_TRUE(Near(shot.At(270, 378), kPanelFace)) << "the enemy panel: " << at(270, 378);
}

// A player whose cauldron is full: the main screen shows it ready, its button opens the rewards
// screen, and taking one reward empties the cauldron and counts it once in the save.
class FullCauldron : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
    std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
    ASSERT_TRUE(save.has_value());
    e2e::FinishTheTutorial(*save);
    save->cauldron = 100;
    save->hardAmount = 0;  // the take-all button then plays an advertisement
    // No automatic swing: without a kill, only the rewards change the coins and the cauldron.
    for (game::UpgradeSaveData& upgrade : save->upgradeSaveData)
      if (upgrade.upgradeType == game::UpgradeType::Fitness) upgrade.levelDiff = 0;
    e2e::WriteSave(dir / "data", *save);
  }
};

TEST_F(FullCauldron, TheWindowShowsTheReadyCauldronAndItsRewardsScreen) {
  const fs::path script = WriteScript("wait 1\nscreenshot main.png\nclick CauldronButton\nwait 1\nscreenshot cauldron.png\n");
  const Result r = Windowed({"--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::pair<const char*, std::vector<Point>> screens[] = {
      {"main.png",
       {{"the ready cauldron's green label", 404, 852, kGreen},
        // The games-service buttons' pictures: the podium's silver and bronze steps, the trophy's base.
        {"silver step", 30, 758, {189, 195, 199}},
        {"bronze step", 70, 765, {214, 138, 74}},
        {"trophy base", 38, 846, {142, 91, 58}}}},
      {"cauldron.png",
       {{"panel", 60, 200, kPanel},
        {"money card", 65, 470, kCard},
        {"idle time card", 475, 470, kCard},
        {"take-all button", 100, 742, kOrange}}},
  };
  for (const auto& [file, points] : screens) {
    SCOPED_TRACE(file);
    Picture shot(dir / file);
    ASSERT_TRUE(shot.loaded());
    ExpectColours(shot, points);
  }
}

TEST_F(FullCauldron, TakingARewardEmptiesTheCauldronAndCountsItOnce) {
  const double coinsBefore = e2e::SaveIn(dir / "data")->softAmount;
  const fs::path script = WriteScript("wait 1\nclick CauldronButton\nwait 1\nclick CauldronMoneyButton\nwait 1\n"
                                      "click RewardClaimButton\nwait 3\n");
  const Result r = Headless({"--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.status, 0) << r.errors;
  std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(save->cauldron, 0);
  ASSERT_TRUE(save->persistentData.has_value());
  EXPECT_EQ(save->persistentData->cauldrums, 1);
  EXPECT_GT(save->softAmount, coinsBefore);  // the multiplied coins were paid
  EXPECT_DOUBLE_EQ(save->unclaimedSoftAmount, 0);
}

// Without a gem the take-all button plays an advertisement (the game stands still meanwhile). Played
// to its end, its reward pays every reward of the cauldron; closed early with the cover's close box,
// it pays nothing and the rewards screen stays open.
TEST_F(FullCauldron, AnAdvertisementWatchedToItsEndTakesAllTheCauldronsRewards) {
  const game::SaveData before = *e2e::SaveIn(dir / "data");
  const std::string open = "wait 3\nclick CauldronButton\nwait 1\nclick CauldronTakeAllButton\n";
  struct Case {
    const char* what;
    std::string script;
    bool paid;
  };
  const Case cases[] = {
      {"watched", open + "wait 7\nclick RewardClaimButton\nwait 2\nclick RewardClaimButton\nwait 2\n"
                         "click RewardClaimButton\nwait 3\n", true},
      // The close box lies in the top right corner (the script's points start at the lower left).
      {"closed", open + "wait 1\ntap 970 1810\nwait 7\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::WriteSave(dir / "data", before);
    const Result r = Headless({"--seed", "3", "--script", WriteScript(c.script).string()});
    ASSERT_EQ(r.status, 0) << r.errors;
    std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
    ASSERT_TRUE(save.has_value());
    EXPECT_DOUBLE_EQ(save->hardAmount, 0);
    EXPECT_DOUBLE_EQ(save->unclaimedSoftAmount, 0);
    EXPECT_EQ(save->cauldron, c.paid ? 0 : 100);
    EXPECT_EQ(save->softAmount > before.softAmount, c.paid);
    EXPECT_EQ(save->freeUpgrades > before.freeUpgrades, c.paid);
    EXPECT_EQ(save->idleTimeBonus > before.idleTimeBonus, c.paid);
    const std::string events = e2e::ReadFile(dir / "data" / "analytics.jsonl");
    EXPECT_EQ(events.find(R"("name":"watch_ad_cauldron")") != std::string::npos, c.paid) << events;
    std::filesystem::remove(dir / "data" / "analytics.jsonl");
  }
}

// While an advertisement plays its cover lies over the whole window: the dark sheet, the card,
// the countdown's ring and the close box; the cover shows only digits and shapes, the same in
// every language.
TEST_F(FullCauldron, TheWindowShowsTheAdvertisementsCoverWithItsCountdown) {
  for (const char* language : {"en", "de", "ru"}) {
    SCOPED_TRACE(language);
    const std::string shot = std::string("advertisement_") + language + ".png";
    const fs::path script = WriteScript("wait 3\nclick CauldronButton\nwait 1\nclick CauldronTakeAllButton\nwait 2\n"
                                        "screenshot " + shot + "\n");
    const Result r = Windowed({"--seed", "3", "--lang", language, "--script", script.string()});
    EXPECT_EQ(r.status, 0) << r.errors;
    Picture picture(dir / shot);
    ASSERT_TRUE(picture.loaded());
    // Few colours: the cover hides the game entirely.
    const Point points[] = {{"the dark sheet", 20, 250, kCoverSheet},
                            {"the card", 100, 400, kCoverCard},
                            {"the countdown's ring", 111, 75, kCoverInk},
                            {"the close box's cross", 485, 55, kCoverInk}};
    for (const Point& p : points) EXPECT_TRUE(Near(picture.At(p.x, p.y), p.colour)) << p.what;
  }
}

// Rewrites settings of the cached content in the data folder `data`: each pattern, which must be
// found, by its replacement.
void ChangeCachedSettings(const fs::path& data, std::initializer_list<std::pair<const char*, const char*>> changes) {
  std::string content = e2e::ReadFile(data / "data.json");
  for (const auto& [setting, value] : changes) {
    const std::regex pattern(setting);
    EXPECT_TRUE(std::regex_search(content, pattern)) << setting;
    content = std::regex_replace(content, pattern, value);
  }
  std::ofstream(data / "data.json") << content;
}

// A player whose cached content offers the chainsaw a second after the start takes it with one tap:
// the pickup swaps to its collected picture, and the chainsaw kills and pays without a tap on the
// enemy.
TEST_F(Program, AScriptedRunTakesTheChainsawPickup) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  std::optional<game::SaveData> before = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(before.has_value());
  e2e::FinishTheTutorial(*before);
  e2e::WriteSave(dir / "data", *before);
  ChangeCachedSettings(dir / "data", {
      {R"("chainsaw_appear_min_level"\s*:\s*[0-9]+)", R"("chainsaw_appear_min_level": 1)"},
      {R"("chainsaw_appear_timer"\s*:\s*\[[^\]]*\])", R"("chainsaw_appear_timer": [1, 1])"},
      {R"("chainsaw_timer"\s*:\s*[0-9.]+)", R"("chainsaw_timer": 3)"},
  });

  const fs::path script = WriteScript("wait 2\nscreenshot pickup.png\nclick ChainsawButton\nwait 0.5\n"
                                      "screenshot taken.png\nwait 6\n");
  const Result r = Windowed({"--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.status, 0) << r.errors;

  // The badge below the hero, by the colour of its ring: yellow while it waits, green once taken.
  const Rgb yellow{255, 213, 74}, green{111, 207, 106};
  const auto share = [](const Picture& shot, Rgb colour) {
    int hits = 0, all = 0;
    for (int y = 650; y < 790; y += 2)
      for (int x = 200; x < 340; x += 2, ++all) hits += Near(shot.At(x, y), colour, 8) ? 1 : 0;
    return double(hits) / all;
  };
  const Picture waiting(dir / "pickup.png"), taken(dir / "taken.png");
  ASSERT_TRUE(waiting.loaded() && taken.loaded());
  EXPECT_GT(share(waiting, yellow), 0.1);
  EXPECT_LT(share(waiting, green), 0.01);
  EXPECT_GT(share(taken, green), 0.1);
  EXPECT_LT(share(taken, yellow), 0.01);
  const std::optional<game::SaveData> after = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(after.has_value());
  EXPECT_GT(after->softAmount, before->softAmount) << "the chainsaw's kills paid";
}

// The game stands still while an advertisement plays, and the offers' countdowns with it: a coin
// teaser pressed with less time left than the advertisement lasts still pays once it is watched.
TEST_F(Program, ACoinTeaserPaysForAnAdvertisementThatOutlastsItsCountdown) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  std::optional<game::SaveData> before = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(before.has_value());
  e2e::FinishTheTutorial(*before);
  before->hardAmount = 0;  // the teaser then plays an advertisement
  before->softAmount = 1000;
  before->maxSoftAmount = 2000;  // the offer: 15 to 30 percent of the record
  e2e::WriteSave(dir / "data", *before);
  // The coin teaser two seconds after the start, with three seconds on its clock.
  ChangeCachedSettings(dir / "data", {
      {R"("min_timer"\s*:\s*[0-9.]+)", R"("min_timer": 1)"},
      {R"("max_timer"\s*:\s*[0-9.]+)", R"("max_timer": 1)"},
      {R"("ad_timer"\s*:\s*[0-9.]+)", R"("ad_timer": 3)"},
      {R"("coins_chance"\s*:\s*[0-9.]+)", R"("coins_chance": 1)"},
      {R"("multiplier_damage_chance"\s*:\s*[0-9.]+)", R"("multiplier_damage_chance": 0)"},
      {R"("multiplier_income_chance"\s*:\s*[0-9.]+)", R"("multiplier_income_chance": 0)"},
  });

  // Pressed with about two seconds left; the advertisement plays five.
  const fs::path script = WriteScript("wait 2.8\nclick CoinTeaserButton\nwait 7\nclick RewardClaimButton\nwait 3\n");
  const Result r = Headless({"--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::optional<game::SaveData> after = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(after.has_value());
  EXPECT_GE(after->softAmount, before->softAmount + 0.15 * before->maxSoftAmount) << "the teaser's coins";
  EXPECT_NE(e2e::ReadFile(dir / "data" / "analytics.jsonl").find(R"("name":"watch_ad_basic")"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Program, ANewPlayerPlaysTheTutorialThroughAcrossARestart) {
  ASSERT_EQ(Headless({"--seed", "1", "--script", WriteScript(e2e::FirstTwoTutorialSteps()).string()}).status, 0);
  std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(save.has_value());
  ASSERT_EQ(save->tutorialStep, (std::vector<int32_t>{1, 2}));
  const double axeBefore = save->axeDamageV2;

  // The next start resumes at the forge: its side button is there and the forge succeeds.
  ASSERT_EQ(Headless({"--seed", "1", "--script", WriteScript(e2e::kLastTwoTutorialSteps).string()}).status, 0);
  save = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(save->tutorialStep, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_GT(save->axeDamageV2, axeBefore);
  EXPECT_EQ(save->level, 1) << "the farewell unlocks the second level";
}

TEST_F(Program, TheWindowShowsTheTutorialsBubbleAndPointer) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(save.has_value());
  save->tutorialStep = {1};  // the upgrade step comes next
  e2e::WriteSave(dir / "data", *save);
  const Result r = Windowed({"--script", WriteScript("wait 2.5\nscreenshot step2.png\n").string()});
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture shot(dir / "step2.png");
  ASSERT_TRUE(shot.loaded());
  const Rgb kBubble{255, 255, 255}, kHand{255, 204, 51};
  // Points of the 540 by 960 picture: beside the bubble's text, and the hand's palm.
  EXPECT_TRUE(Near(shot.At(110, 355), kBubble)) << "the speech bubble";
  EXPECT_TRUE(Near(shot.At(494, 240), kHand)) << "the pointer under the upgrade button";
}

}  // namespace

namespace {

// A player on the map's last level whose axe fells its enemy at one blow, with coins, gems, a
// trading value of 35 and a lasting bonus of 20 from earlier soft resets; the trading level allows
// a soft reset or falls one short.
game::SaveData AtTheLastLevel(game::SaveData save, bool softResetAllowed) {
  e2e::FinishTheTutorial(save);
  save.level = save.curLevel = 23;  // the built-in content's last enemy
  save.axeDamageV2 = 1e9;
  save.softAmount = 5000;
  save.hardAmount = 7;
  save.softResetTradingValue = 20;
  for (game::UpgradeSaveData& upgrade : save.upgradeSaveData)
    if (upgrade.upgradeType == game::UpgradeType::Trading) upgrade = {game::UpgradeType::Trading, softResetAllowed ? 9 : 8, 35};
  return save;
}

// The felled enemy of the last level offers the soft reset; the scripted press restarts the run,
// and the save the program leaves after the reload has the run's trading value added for good.
TEST_F(Program, AScriptedSoftResetOnTheLastLevelStartsTheRunOverWithTheBonus) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  std::optional<game::SaveData> save = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(save.has_value());
  e2e::WriteSave(dir / "data", AtTheLastLevel(*save, true));

  const fs::path script = WriteScript("wait 2\ntap 540 800\nwait 2\nclick SoftResetRestartButton\nwait 3\n");
  const Result r = Headless({"--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::optional<game::SaveData> after = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->softAmount, 0);
  EXPECT_DOUBLE_EQ(after->softResetTradingValue, 55);
  EXPECT_EQ(after->hardAmount, 7);
  EXPECT_EQ(after->level, 0);
  EXPECT_EQ(after->persistentData->softResets, 1);
  EXPECT_EQ(after->tutorialStep, (std::vector<int32_t>{1, 2, 3, 4}));
}

// The soft-reset screen in the window, in three languages: its panel, and the restart button green
// when the reset is allowed and greyed when the trading level falls short. Points of the 540 by
// 960 picture.
TEST_F(Program, TheWindowShowsTheSoftResetScreen) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  const std::optional<game::SaveData> fresh = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(fresh.has_value());
  const std::pair<const char*, const char*> languages[] = {{"en", "en"}, {"de", "de-DE"}, {"ru", "ru-RU"}};
  for (const auto& [lang, stored] : languages)
    for (bool allowed : {true, false}) {
      SCOPED_TRACE(std::string(lang) + (allowed ? " allowed" : " not allowed"));
      game::SaveData save = AtTheLastLevel(*fresh, allowed);
      save.currentLanguage = stored;
      e2e::WriteSave(dir / "data", save);
      const std::string shot = std::string("soft_reset_") + lang + (allowed ? "_allowed" : "_not_allowed") + ".png";
      const Result r = Windowed({"--seed", "3", "--script",
                                 WriteScript("wait 2\ntap 540 800\nwait 2\nscreenshot " + shot + "\n").string()});
      ASSERT_EQ(r.status, 0) << r.errors;
      Picture picture(dir / shot);
      ASSERT_TRUE(picture.loaded());
      ExpectColours(picture, {{"panel", 90, 600, kPanel}});
      EXPECT_EQ(Near(picture.At(160, 690), kGreen), allowed) << "the restart button";
    }
}

}  // namespace
