// The soft and hard reset in the real game: what the new record keeps and what starts over, the
// order of what happens before the game scene reloads, the soft-reset screen's restart button, the
// soft-reset achievement, and the next start after a reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/save/save_file.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/text.hpp"
#include "engine/time.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "platform/games/recording_games_service.hpp"
#include "scenes/game_scene_run.hpp"
#include "screens/settings/ui_popup_settings.hpp"
#include "screens/soft_reset/ui_popup_soft_reset.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "ui/popups/popup_manager.hpp"

namespace {

using game::EventManagerEnum;
using game::SaveData;
using scene_test::GameSceneRun;
using testing::PrintToString;

constexpr double kTradingValue = 35, kEarlierBonus = 20;
// The built-in content allows a soft reset from this stored trading level on.
constexpr int kAllowedTradingLevel = 9;

game::UpgradeSaveData& Trading(SaveData& save) {
  return *game::UpgradeHelper::GetUpgradeForType(save, game::UpgradeType::Trading);
}

// A player well into a run, with something in every member a reset keeps or clears.
void PlayFar(SaveData& s) {
  s.hardAmount = 7;
  s.softAmount = s.maxSoftAmount = 5e6;
  s.unclaimedSoftAmount = 30;
  s.currentLanguage = "ru-RU";
  s.allowMusic = s.allowSound = s.allowGrolmSpeech = false;
  s.achievements = {"ach_other"};
  s.acquiredCustomizeItems = {{0, false, game::CustomizeCategory::Head}, {1, true, game::CustomizeCategory::Head}};
  s.equpiedItemsSaveData = {{0, game::CustomizeCategory::Head}};
  s.persistentData->upgrades = 40;
  s.persistentData->trees = 900;
  s.persistentData->softResets = 2;
  s.timeTotal = 5000;
  s.level = s.curLevel = 6;
  s.enemiesDefeatedData = {{5, 80}, {6, 3}};
  s.cauldron = 7;
  s.freeUpgrades = 3;
  s.forgingLevel = 4;
  s.forgingSuccessBooster = 2;
  s.idleTimeBonus = 3600;
  s.coinMultiplierCountdown = s.maxCoinMultiplierCountdown = 100;
  s.multipliersCooldown = {{"warp", 50}};
  s.rateLikeGame = 1;
  s.ratePositive = true;
  s.inApps = {"gems_1"};
  s.questSaveData.questId = 3;
  s.questSaveData.currentValue = 2;
  s.axeDamageV2 = 5000;
  Trading(s) = game::UpgradeSaveData(game::UpgradeType::Trading, 12, kTradingValue);
  s.softResetTradingValue = kEarlierBonus;
}

std::string Items(const SaveData& s) {
  std::string text;
  for (const auto& item : s.acquiredCustomizeItems) text += std::to_string(item.id) + (item.isNew ? "n " : " ");
  return text;
}
// The lifetime counters but the count of resets, which a reset moves on.
std::string LifetimeCounters(const SaveData& s) {
  const game::PersistentData& p = *s.persistentData;
  return PrintToString(std::vector<int64_t>{p.upgrades, p.forges, p.trees, p.cauldrums});
}

struct Member {
  const char* name;
  std::function<std::string(const SaveData&)> value;
};
const Member kKept[] = {
    {"userId", [](const SaveData& s) { return s.userId.value_or("none"); }},
    {"gems", [](const SaveData& s) { return PrintToString(s.hardAmount); }},
    {"language", [](const SaveData& s) { return s.currentLanguage.value_or("none"); }},
    {"switches", [](const SaveData& s) { return PrintToString(std::vector{s.allowMusic, s.allowSound, s.allowGrolmSpeech}); }},
    {"achievements", [](const SaveData& s) { return PrintToString(s.achievements); }},
    {"tutorial", [](const SaveData& s) { return PrintToString(s.tutorialStep); }},
    {"owned items", Items},
    {"lifetime counters", LifetimeCounters},
};

struct Fresh {
  const char* name;
  std::function<bool(const SaveData&)> isFresh;
};
const Fresh kCleared[] = {
    {"coins", [](const SaveData& s) { return s.softAmount == 0 && s.maxSoftAmount == 0 && s.unclaimedSoftAmount == 0; }},
    {"map levels", [](const SaveData& s) { return s.level == 0 && s.curLevel == 0; }},
    {"kills of the run",
     [](const SaveData& s) {
       return s.enemiesDefeatedData.empty() ||
              (s.enemiesDefeatedData.size() == 1 && s.enemiesDefeatedData[0].level == 0 && s.enemiesDefeatedData[0].amount == 0);
     }},
    {"cauldron", [](const SaveData& s) { return s.cauldron == 0; }},
    {"worn items", [](const SaveData& s) { return s.equpiedItemsSaveData.empty(); }},
    {"quest", [](const SaveData& s) { return s.questSaveData == game::QuestSaveData{}; }},
    {"countdowns", [](const SaveData& s) { return s.coinMultiplierCountdown == 0 && s.multipliersCooldown.empty(); }},
    {"forge", [](const SaveData& s) { return s.forgingLevel == 0 && s.forgingSuccessBooster == 1; }},
    {"free upgrades and idle bonus", [](const SaveData& s) { return s.freeUpgrades == 0 && s.idleTimeBonus == 0; }},
    {"purchases", [](const SaveData& s) { return s.inApps.empty(); }},
    {"rate prompt", [](const SaveData& s) { return s.rateLikeGame == 0 && !s.ratePositive; }},
    {"upgrades and axe",
     [](const SaveData& s) {
       const game::UpgradeSaveData* trading = game::UpgradeHelper::GetUpgradeForType(s, game::UpgradeType::Trading);
       return s.upgradeSaveData.size() == 6 && trading && trading->level == 0 && s.axeDamageV2 == 10;
     }},
};

// Notes the reset's events in the order they come.
struct Events {
  std::vector<EventManagerEnum> fired;
  template <EventManagerEnum E>
  void Note() {
    fired.push_back(E);
  }
  template <EventManagerEnum... E>
  void Listen() {
    (game::EventBroker::RegisterEvent(E, game::EventBroker::EventCallback<>::Of<&Events::Note<E>>(this)), ...);
  }
};

std::optional<SaveData> SaveOnDisk(const GameSceneRun& run) {
  std::ifstream in(run.folder / game::Config::savedata_file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return game::DecodeSave(bytes);
}

game::GameManager& Loop() { return *game::GameManager::Instance.get(); }

TEST(ResetScene, BothResetsKeepThePlayerAndClearTheRun) {
  for (bool soft : {true, false}) {
    SCOPED_TRACE(soft ? "soft reset" : "hard reset");
    GameSceneRun run;
    ASSERT_TRUE(run.started);
    PlayFar(run.save());
    const SaveData before = run.save();

    Loop().DoReset(soft);
    run.runner->StepSeconds(1);  // the scene reloads

    const SaveData& after = run.save();
    for (const Member& m : kKept) EXPECT_EQ(m.value(after), m.value(before)) << m.name;
    for (const Fresh& f : kCleared) EXPECT_TRUE(f.isFresh(after)) << f.name;
    EXPECT_EQ(after.persistentData->softResets, 3);  // both kinds count
    EXPECT_DOUBLE_EQ(after.softResetTradingValue, soft ? kEarlierBonus + kTradingValue : 0);
    EXPECT_TRUE(after.userInited);
    EXPECT_NEAR(after.timeTotal, before.timeTotal, 2) << "the play time goes on";
  }
}

// Everything happens before the scene reloads, and the file holds the new record by then.
TEST(ResetScene, TheResetNotifiesSavesAndStopsTheSoundsBeforeTheSceneReloads) {
  GameSceneRun run;
  ASSERT_TRUE(run.started);
  PlayFar(run.save());
  Events events;
  events.Listen<EventManagerEnum::WALLET_UPDATE, EventManagerEnum::MAIN_HUD_UPDATE, EventManagerEnum::FORGE_SUCCESS,
                EventManagerEnum::RESET, EventManagerEnum::EQUIPED_ITEM, EventManagerEnum::NEW_ENEMY,
                EventManagerEnum::DATA_LOADED>();
  game::GameManager* oldLoop = &Loop();

  oldLoop->DoReset(true);
  EXPECT_EQ(events.fired, (std::vector{EventManagerEnum::WALLET_UPDATE, EventManagerEnum::MAIN_HUD_UPDATE,
                                       EventManagerEnum::FORGE_SUCCESS, EventManagerEnum::RESET,
                                       EventManagerEnum::EQUIPED_ITEM, EventManagerEnum::NEW_ENEMY}));
  EXPECT_EQ(run.audio.stopAllCount, 1);
  const std::optional<SaveData> written = SaveOnDisk(run);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->softAmount, 0);
  EXPECT_DOUBLE_EQ(written->softResetTradingValue, kEarlierBonus + kTradingValue);
  EXPECT_EQ(written->hardAmount, 7);

  run.runner->StepSeconds(1);
  EXPECT_EQ(events.fired.back(), EventManagerEnum::DATA_LOADED);
  EXPECT_NE(game::GameManager::Instance.get(), nullptr);
  EXPECT_NE(game::GameManager::Instance.get(), oldLoop);  // a new scene
}

// The restart button resets once, and only while the trading level allows it: a second press while
// the scene reloads would count another reset and add the fresh record's trading value again.
TEST(ResetScene, TheSoftResetScreenRestartsOnceAndOnlyWhenAllowed) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "allowed" : "trading level too low");
    GameSceneRun run;
    ASSERT_TRUE(run.started);
    PlayFar(run.save());
    Trading(run.save()).level = allowed ? kAllowedTradingLevel : kAllowedTradingLevel - 1;
    game::PopupManager::Show(game::PopupManager::Instance->softResetPopup);
    run.runner->StepSeconds(0.5);
    engine::Ref<game::UIPopupSoftReset> screen(game::PopupManager::Instance->softResetPopup.get());
    EXPECT_EQ(screen->restartButton->interactable, allowed);

    // Two taps in one frame: the old scene, the screen with it, is still there until the frame ends.
    screen->restartButton->Press();
    ASSERT_TRUE(screen);
    screen->OnRestart();  // the second, past the button
    run.runner->StepSeconds(1);

    EXPECT_EQ(run.save().persistentData->softResets, allowed ? 3 : 2);
    EXPECT_DOUBLE_EQ(run.save().softResetTradingValue, allowed ? kEarlierBonus + kTradingValue : kEarlierBonus);
    EXPECT_EQ(run.save().softAmount, allowed ? 0 : 5e6);
  }
}

// The soft-reset screen and the settings' soft-reset block write the same bonus alike: the
// screen's line ends on the number the settings show, in every language.
TEST(ResetScene, TheSoftResetScreenWritesTheBonusAsTheSettingsDo) {
  using engine::SystemLanguage;
  for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German,
                                  SystemLanguage::Italian, SystemLanguage::Portuguese, SystemLanguage::Russian,
                                  SystemLanguage::Spanish}) {
    SCOPED_TRACE(int(language));
    GameSceneRun run(language);
    ASSERT_TRUE(run.started);
    run.save().softResetTradingValue = kEarlierBonus;
    Trading(run.save()).value = kTradingValue;
    game::PopupManager& popups = *game::PopupManager::Instance;
    const auto shown = [](const engine::Ref<engine::Label>& label) {
      std::string text = engine::StripRichText(label->text());
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    };
    game::PopupManager::Show(popups.settingsPopup);
    run.runner->StepSeconds(0.5);
    const std::string settingsValues[] = {shown(popups.settingsPopup->softResetCurrentBonusValueText),
                                          shown(popups.settingsPopup->softResetNewBonusValueText)};
    popups.settingsPopup->Close();
    run.runner->StepSeconds(1);
    game::PopupManager::Show(popups.softResetPopup);
    run.runner->StepSeconds(0.5);
    const std::string screenLines[] = {shown(popups.softResetPopup->softResetCurrentBonusText),
                                       shown(popups.softResetPopup->softResetNewBonusText)};
    for (int i : {0, 1})
      EXPECT_TRUE(screenLines[i].ends_with(" " + settingsValues[i]))
          << "\"" << screenLines[i] << "\" against \"" << settingsValues[i] << "\"";
  }
}

// The settings ask before either reset: no leaves the run as it is, yes runs the reset asked about.
TEST(ResetScene, TheSettingsAskFirstAndResetOnYes) {
  struct Case {
    const char* button;
    const char* answer;
    long long softResets;
    double bonus;
  } cases[] = {
      {"SoftResetButton", "ConfirmationNoButton", 2, kEarlierBonus},
      {"SoftResetButton", "ConfirmationYesButton", 3, kEarlierBonus + kTradingValue},
      {"HardResetButton", "ConfirmationNoButton", 2, kEarlierBonus},
      {"HardResetButton", "ConfirmationYesButton", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.answer);
    GameSceneRun run;
    ASSERT_TRUE(run.started);
    PlayFar(run.save());
    game::PopupManager::Show(game::PopupManager::Instance->settingsPopup);
    run.runner->StepSeconds(0.5);
    ASSERT_TRUE(run.runner->Click(c.button));
    run.runner->StepSeconds(0.5);
    ASSERT_TRUE(run.runner->Click(c.answer));
    run.runner->StepSeconds(1);
    EXPECT_EQ(run.save().persistentData->softResets, c.softResets);
    EXPECT_DOUBLE_EQ(run.save().softResetTradingValue, c.bonus);
  }
}

// The soft-reset achievement: only signed in, each goal the count of resets reaches and the save
// does not hold yet, the id kept once the service confirms.
TEST(ResetScene, TheSoftResetAchievementGoesToTheSignedInPlayer) {
  struct Case {
    const char* what;
    bool signedIn;
    int64_t resets;
    std::vector<std::string> held;
    bool confirmed;
    std::vector<std::string> reported, heldAfter;
  };
  const Case cases[] = {
      {"signed out", false, 1, {}, true, {}, {}},
      {"first reset", true, 1, {}, true, {"ach_soft_reset_1"}, {"ach_soft_reset_1"}},
      {"fifth reset", true, 5, {"ach_soft_reset_1"}, true, {"ach_soft_reset_5"}, {"ach_soft_reset_1", "ach_soft_reset_5"}},
      {"all reached, none held", true, 12, {}, true,
       {"ach_soft_reset_1", "ach_soft_reset_5", "ach_soft_reset_10"},
       {"ach_soft_reset_1", "ach_soft_reset_5", "ach_soft_reset_10"}},
      {"not confirmed", true, 1, {}, false, {"ach_soft_reset_1"}, {}},
  };
  GameSceneRun run;
  ASSERT_TRUE(run.started);
  platform::RecordingGamesService games;
  platform::ServiceSlot<platform::GamesService>::Scope slot(games);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    games.calls.clear();
    games.reportsSucceed = c.confirmed;
    game::DataManager::Instance->SetSocialActivatedForTests(c.signedIn);
    run.save().persistentData->softResets = c.resets;
    run.save().achievements = c.held;
    Loop().CheckSoftResetAchievement();
    std::vector<std::string> reported;
    for (const std::string& call : games.calls)
      if (call.rfind("Progress ", 0) == 0) reported.push_back(call.substr(9, call.find(' ', 9) - 9));
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(run.save().achievements, std::optional(c.heldAfter));
  }
}

TEST(ResetScene, AHardResetAlsoEarnsTheSoftResetAchievement) {
  GameSceneRun run;
  ASSERT_TRUE(run.started);
  platform::RecordingGamesService games;
  platform::ServiceSlot<platform::GamesService>::Scope slot(games);
  game::DataManager::Instance->SetSocialActivatedForTests(true);
  run.save().persistentData->softResets = 0;
  Loop().DoReset(false);
  run.runner->StepSeconds(1);
  EXPECT_EQ(run.save().achievements, std::optional(std::vector<std::string>{"ach_soft_reset_1"}));
  ASSERT_TRUE(SaveOnDisk(run));
  EXPECT_EQ(SaveOnDisk(run)->achievements, run.save().achievements);
}

// The next start takes the new record for the same player's: the audio switches the player turned
// off stay off (a start count of 0 would make it a first start).
TEST(ResetScene, TheNextStartKeepsTheAudioSwitches) {
  std::filesystem::path folder;
  {
    GameSceneRun run;
    ASSERT_TRUE(run.started);
    run.save().allowMusic = run.save().allowSound = false;
    const int32_t starts = run.save().appStarts;
    ASSERT_GT(starts, 0);
    Loop().DoReset(true);
    run.runner->StepSeconds(1);
    EXPECT_EQ(run.save().appStarts, starts);
    run.keepFolder = true;
    folder = run.folder;
  }
  GameSceneRun next(engine::SystemLanguage::English, GameSceneRun::Resume{folder, 60});
  ASSERT_TRUE(next.started);
  EXPECT_FALSE(next.save().allowMusic);
  EXPECT_FALSE(next.save().allowSound);
}

// With saving off (the save file was unreadable at the start), the new record still carries the
// time of the reset, so the reloaded scene offers no idle reward for the years before it.
TEST(ResetScene, AResetWithSavingOffPaysNoIdleReward) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("choptap-scene-reset-unreadable-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / game::Config::savedata_file) << "not a save";
  GameSceneRun run(engine::SystemLanguage::English, GameSceneRun::Resume{folder, 0});
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(game::DataManager::Instance->SavingDisabled());

  Loop().DoReset(false);
  EXPECT_LT(engine::Time::Now().SecondsSince(run.save().lastSave), 1);
  run.runner->StepSeconds(3);  // the reloaded scene's idle check
  EXPECT_FALSE(game::PopupManager::Instance->welcomeBackPopup.base()->gameObject().activeSelf());
}

}  // namespace
