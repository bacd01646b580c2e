// The settings screen built as the game scene builds it: the language list and what choosing a
// language does, the switches and their looks, the soft-reset block and the two questions, the
// community badge, the debug buttons, and the community links with their achievement.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/links/recording_link_opener.hpp"
#include "platform/service_slot.hpp"
#include "scenes/confirmation_dialog_builder.hpp"
#include "scenes/settings_popup_builder.hpp"
#include "screens/confirmation/ui_popup_confirmation_dialog.hpp"
#include "screens/settings/ui_popup_settings.hpp"
#include "support/screen_fixture.hpp"

using namespace game;

namespace {

// Counts the fires of the events the screen sends.
struct Fired {
  // The counters are static because the broker callbacks are built from plain static functions
  // with no object behind them, so their values outlast a scene and carry over to the next test
  // unless they are reset.
  static inline int languageChanged = 0, settingsChanged = 0, walletUpdates = 0;
  static void Language() { ++languageChanged; }
  static void Settings() { ++settingsChanged; }
  static void Wallet() { ++walletUpdates; }
  // Runs at the end of the SettingsScene constructor, so events sent while the popups are being
  // built do not count.
  static void Listen() {
    using EB = EventBroker;
    languageChanged = settingsChanged = walletUpdates = 0;
    EB::RegisterEvent(EventManagerEnum::LANGUAGE_CHANGED, EB::EventCallback<>::Of<&Fired::Language>());
    EB::RegisterEvent(EventManagerEnum::SETTINGS_CHANGED, EB::EventCallback<>::Of<&Fired::Settings>());
    EB::RegisterEvent(EventManagerEnum::WALLET_UPDATE, EB::EventCallback<>::Of<&Fired::Wallet>());
  }
};

// The tests address these by position: 0 is English, 1 German, 2 Russian. Reordering the list
// changes what SetValue(1) and the expected selections mean.
const std::vector<Language> kThreeLanguages = {{"English", "en"}, {"Deutsch", "de-DE"}, {"Русский", "ru-RU"}};

// The game scene's settings screen on a small rig, with English and German texts of its own.
struct SettingsScene : test_support::ScreenFixture {
  explicit SettingsScene(std::vector<Language> languages = kThreeLanguages,
                         engine::SystemLanguage device = engine::SystemLanguage::English) {
    // The device language is the fallback when the saved language is not in the list, so it has to
    // be in place before the screen opens.
    rig.engine.app().systemLanguage = device;
    GameData& content = *rig.dataManager->gameData->gameData;
    rig.settings().languages = std::move(languages);
    // German has just the two button texts and Russian has no table at all, so checks of the
    // confirmation texts have to run in English.
    content.translations = TranslationTable{
        {"en", {{"settings.soft_reset.button", "Soft reset"}, {"settings.soft_reset.disabled_button", "Needs level {0}"},
                {"soft_reset_confirmation.title", "Soft?"}, {"soft_reset_confirmation.description", "Soft text"},
                {"hard_reset_confirmation.title", "Hard?"}, {"hard_reset_confirmation.description", "Hard text"},
                {"yes", "Sure"}, {"no", "Not now"}}},
        {"de-DE", {{"settings.soft_reset.button", "Neustart"}, {"settings.soft_reset.disabled_button", "Ab Stufe {0}"}}},
    };
    // Install gets a pointer into the content, so the table must be assigned before this line and
    // stay where it is while the scene lives.
    rig.dataManager->translations.Install(&*content.translations);
    // The lambda reads the save when it is called, so a test may change currentLanguage after
    // construction. It captures this, so a scene must not be copied or moved.
    rig.dataManager->translations.SetLanguageSource([this] { return rig.save().currentLanguage; });
    InstalledContent::Current().translations = &rig.dataManager->translations;
    // The setting counts stored levels from 0 while the player's text counts from 1: with 9 here,
    // stored level 9 already allows a reset, and the locked button reads "Needs level 10".
    rig.settings().softResetEnabledAfterTradeLevel = 9;
    rig.settings().questsFeatureUnlock = 2;
    rig.save().currentLanguage = "en";
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildSettingsPopup(rig.engine, rig.sceneParts());
      scenes::BuildConfirmationDialog(rig.engine, rig.sceneParts());
    }
    screen = rig.popups->settingsPopup.get();
    Fired::Listen();
  }

  void Open() {
    Show(*screen);
  }
  // Checks the whole parent chain, so an object that is active itself but sits under a hidden
  // parent counts as not shown.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeInHierarchy(); }
  // The looks of the switch named `name`: whether its on picture shows, and its off picture.
  std::pair<bool, bool> Looks(const engine::Ref<engine::Toggle>& toggle) const {
    // Finds the entry by the toggle it refers to. A toggle missing from toggleList gives {false,
    // false}, which matches neither the on look {true, false} nor the off look {false, true}, so
    // an expectation on it fails.
    for (const UIToggle& entry : screen->toggleList)
      if (entry.toggle == toggle) return {Shown(entry.onObject), Shown(entry.offObject)};
    return {false, false};
  }

  UIPopupSettings* screen = nullptr;
};

TEST(SettingsScreen, TheLanguageListHoldsTheContentLanguagesAndStartsOnTheSavedOneOrADefault) {
  struct Case {
    const char* what;
    std::vector<Language> languages;
    std::string saved;
    engine::SystemLanguage device;
    // Index into this case's own languages, not into kThreeLanguages: in the last case 0 is
    // German.
    int selected;
  };
  const Case cases[] = {
      {"saved", kThreeLanguages, "ru-RU", engine::SystemLanguage::German, 2},
      {"saved missing: the device's", kThreeLanguages, "pt-PT", engine::SystemLanguage::German, 1},
      {"both missing: the first", {{"Deutsch", "de-DE"}, {"Русский", "ru-RU"}}, "pt-PT", engine::SystemLanguage::Spanish, 0},
  };
  for (const Case& c : cases) {
    SettingsScene scene(c.languages, c.device);
    // Has to come after construction, which writes "en" into the save, and before Open, which
    // picks the selection from it.
    scene.rig.save().currentLanguage = c.saved;
    scene.Open();
    const engine::Dropdown& list = *scene.screen->languageList;
    EXPECT_EQ(list.value(), c.selected) << c.what;
    EXPECT_EQ(list.options().size(), c.languages.size()) << c.what;
    EXPECT_EQ(list.options()[0], c.languages[0].name) << c.what;
    EXPECT_TRUE(list.interactable) << c.what;
    // The selection is only shown: nothing is saved or announced.
    EXPECT_EQ(scene.rig.save().currentLanguage, c.saved) << c.what;
    EXPECT_EQ(Fired::languageChanged, 0) << c.what;
  }

  // With one language there is nothing to choose: the list still shows the name but is locked, and
  // a tap must not unfold it.
  SettingsScene single(std::vector<Language>{{"English", "en"}});
  single.Open();
  EXPECT_EQ(single.screen->languageList->options(), std::vector<std::string>{"English"});
  EXPECT_FALSE(single.screen->languageList->interactable);
  single.Press("LanguageList");
  EXPECT_FALSE(single.screen->languageList->expanded);
}

TEST(SettingsScreen, ChoosingALanguageSavesItSetsTheVoiceLinesAndRedrawsTheTexts) {
  SettingsScene scene;
  scene.Open();
  engine::Dropdown& list = *scene.screen->languageList;
  EXPECT_EQ(scene.screen->softResetButtonText->text(), "Needs level 10");
  // The later check compares against this value, because a tap on the voice switch does announce
  // SETTINGS_CHANGED, whereas a move caused by the language must not.
  const int settingsChangedBefore = Fired::settingsChanged;

  // Setting the value from code takes the same path as a player's choice. A language other than
  // English switches the voice lines off here, in the save as well as on the switch.
  list.SetValue(1);
  EXPECT_EQ(scene.rig.save().currentLanguage, "de-DE");
  EXPECT_FALSE(scene.screen->toggleGrolmSpeech->isOn());
  EXPECT_FALSE(scene.rig.save().allowGrolmSpeech);
  EXPECT_EQ(scene.Looks(scene.screen->toggleGrolmSpeech), std::make_pair(false, true));
  EXPECT_EQ(Fired::languageChanged, 1);
  // The popup was not reopened, so the German text shows that the language change itself redraws
  // the button: setting 9 plus 1 gives "Ab Stufe 10".
  EXPECT_EQ(scene.screen->softResetButtonText->text(), "Ab Stufe 10");

  list.SetValue(0);
  EXPECT_EQ(scene.rig.save().currentLanguage, "en");
  EXPECT_TRUE(scene.rig.save().allowGrolmSpeech);
  EXPECT_EQ(scene.Looks(scene.screen->toggleGrolmSpeech), std::make_pair(true, false));

  // Content that keeps the voice lines in every language.
  scene.rig.settings().playGrolmSpeechWhenNotEnglish = true;
  // Russian would switch the voice lines off as German did, but with the content's flag set they
  // stay on. This is the third choice, hence a count of 3 below.
  list.SetValue(2);
  EXPECT_EQ(scene.rig.save().currentLanguage, "ru-RU");
  EXPECT_TRUE(scene.rig.save().allowGrolmSpeech);
  EXPECT_EQ(Fired::languageChanged, 3);
  // The voice-line switch moved with the language, but only the language change is announced.
  EXPECT_EQ(Fired::settingsChanged, settingsChangedBefore);
}

TEST(SettingsScreen, TheSwitchesShowTheSaveAndWriteItBack) {
  SettingsScene scene;
  // The starting values mix on and off so that both looks are covered. A performance of -1 stands
  // for the switch being off, 60 for on.
  scene.rig.save().allowMusic = true;
  scene.rig.save().allowSound = false;
  scene.rig.save().allowGrolmSpeech = true;
  scene.rig.save().performance = -1;
  scene.Open();
  UIPopupSettings& s = *scene.screen;
  EXPECT_EQ(scene.rig.SoundsNamed("UI_upgrades_open"), 1u);
  EXPECT_EQ(scene.Looks(s.toggleMusic), std::make_pair(true, false));
  EXPECT_EQ(scene.Looks(s.toggleSound), std::make_pair(false, true));
  EXPECT_EQ(scene.Looks(s.togglePerformance), std::make_pair(false, true));
  EXPECT_EQ(scene.rig.engine.app().targetFrameRate, -1);  // restored once the popup is open
  EXPECT_EQ(Fired::settingsChanged, 0);  // showing the save writes nothing

  scene.Press("MusicToggle");
  EXPECT_FALSE(scene.rig.save().allowMusic);
  EXPECT_EQ(scene.Looks(s.toggleMusic), std::make_pair(false, true));
  scene.Press("SoundToggle");
  EXPECT_TRUE(scene.rig.save().allowSound);
  scene.Press("VoiceToggle");
  EXPECT_FALSE(scene.rig.save().allowGrolmSpeech);
  EXPECT_EQ(Fired::settingsChanged, 3);

  // The switch writes the same number to the save and to the running app, so both are checked
  // after each tap: 60 when turned on, -1 when turned off again.
  scene.Press("PerformanceToggle");
  EXPECT_EQ(scene.rig.save().performance, 60);
  EXPECT_EQ(scene.rig.engine.app().targetFrameRate, 60);
  scene.Press("PerformanceToggle");
  EXPECT_EQ(scene.rig.save().performance, -1);
  EXPECT_EQ(scene.rig.engine.app().targetFrameRate, -1);
  EXPECT_EQ(Fired::settingsChanged, 3);  // the frame rate is nobody else's business

  // A save value other than 60 and -1 still reads as the 60-frames mode, unchanged.
  scene.rig.save().performance = 30;
  // Rereads the save into the switches without reopening. If showing a value also wrote it back,
  // the 30 would turn into 60 here.
  scene.screen->UpdateValues();
  EXPECT_TRUE(s.togglePerformance->isOn());
  EXPECT_EQ(scene.rig.save().performance, 30);

  scene.Press("SettingsCloseButton");
  EXPECT_EQ(scene.rig.SoundsNamed("UI_upgrades_close"), 1u);
}

TEST(SettingsScreen, TheSoftResetBlockShowsWhetherAResetCanRunAndTheBonusNowAndAfter) {
  SettingsScene scene;
  scene.rig.save().softResetTradingValue = 25;
  // The record holds level 3 and value 5. The bonus after a reset is the current one plus that
  // value, 25 + 5 = 30, and level 3 is below the setting of 9, so the button is locked.
  scene.rig.save().upgradeSaveData.emplace_back(UpgradeType::Trading, 3, 5);
  scene.Open();
  UIPopupSettings& s = *scene.screen;
  EXPECT_EQ(s.softResetCurrentBonusValueText->text(), "25<size=70%>% ");
  EXPECT_EQ(s.softResetNewBonusValueText->text(), "30<size=70%>% ");
  EXPECT_FALSE(s.softResetButton->interactable);
  EXPECT_EQ(s.softResetButtonText->text(), "Needs level 10");
  // The animator needs frames to reach its new state, so the rig steps before the state is read,
  // here and after the unlock below.
  scene.rig.runner.Step(2);
  EXPECT_TRUE(s.softResetButtonAnimator->GetCurrentAnimatorStateInfo(0).IsName("Disabled"));

  scene.rig.save().upgradeSaveData.back().level = 9;  // the setting: a reset is allowed from here
  s.UpdateValues();
  scene.rig.runner.Step(2);
  EXPECT_TRUE(s.softResetButton->interactable);
  EXPECT_EQ(s.softResetButtonText->text(), "Soft reset");
  EXPECT_TRUE(s.softResetButtonAnimator->GetCurrentAnimatorStateInfo(0).IsName("Normal"));
}

// Each reset button asks its own question, with yes and no, and does nothing before the
// answer; no only closes the question (the yes path resets the run: see the reset scene test).
TEST(SettingsScreen, EachResetIsAskedFirst) {
  SettingsScene scene;
  // Level 9 meets the setting of 9, so the soft-reset button is unlocked and can bring up its
  // question.
  scene.rig.save().upgradeSaveData.emplace_back(UpgradeType::Trading, 9, 5);
  // A known bonus to compare with at the end: still 25 after both questions means that neither
  // button ran a reset by itself.
  scene.rig.save().softResetTradingValue = 25;
  scene.Open();
  // Both questions use this one dialog object, so the second round also shows that the title and
  // description of the first are replaced.
  UIPopupConfirmationDialog& dialog = *scene.rig.popups->confirmationDialogPopup.get();
  struct Case {
    const char* button;
    const char* title;
    const char* description;
  } cases[] = {{"SoftResetButton", "Soft?", "Soft text"}, {"HardResetButton", "Hard?", "Hard text"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    scene.Press(c.button);
    scene.LetOpen();
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.titleText->text(), c.title);
    EXPECT_EQ(dialog.descriptionText->text(), c.description);
    EXPECT_EQ(dialog.yesButtonText->text(), "Sure");  // the words "yes" and "no" as translation keys
    EXPECT_EQ(dialog.noButtonText->text(), "Not now");
    scene.Press("ConfirmationNoButton");
    // Gives the dialog time to finish closing before the check and before the next button is
    // pressed.
    scene.rig.runner.StepSeconds(0.5);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
  }
  EXPECT_DOUBLE_EQ(scene.rig.save().softResetTradingValue, 25);
}

TEST(SettingsScreen, TheCommunityBadgeShowsAtOneOpeningOnceTheQuestsAreOpen) {
  SettingsScene scene;
  scene.rig.save().level = 2;  // below questsFeatureUnlock + 1
  scene.Open();
  EXPECT_FALSE(SettingsScene::Shown(scene.screen->communityNotificationObject));
  EXPECT_FALSE(scene.rig.save().persistentData->showedSettingsNotifications);

  // The first level that counts: questsFeatureUnlock is 2, and 2 + 1 = 3.
  scene.rig.save().level = 3;
  // Showing the badge sets showedSettingsNotifications in the save and announces one settings
  // change. That flag keeps the badge hidden at the next Show, which announces nothing more.
  scene.screen->Show();
  EXPECT_TRUE(SettingsScene::Shown(scene.screen->communityNotificationObject));
  EXPECT_TRUE(scene.rig.save().persistentData->showedSettingsNotifications);
  EXPECT_EQ(Fired::settingsChanged, 1);

  scene.screen->Show();
  EXPECT_FALSE(SettingsScene::Shown(scene.screen->communityNotificationObject));
  EXPECT_EQ(Fired::settingsChanged, 1);
}

TEST(SettingsScreen, TheDebugButtonsOnlyShowWithTheContentsFlagAndFillTheWallet) {
  SettingsScene scene;
  scene.Open();
  UIPopupSettings& s = *scene.screen;
  for (const auto* o : {&s.debugCoinsObject, &s.debugHardsObject, &s.debugFreeUpgradeObject, &s.debugClaimCustomizeItemObject})
    EXPECT_FALSE(SettingsScene::Shown(*o));

  // The flag is read when the values are refreshed, so UpdateValues has to follow for the buttons
  // to appear.
  scene.rig.settings().debug = true;
  s.UpdateValues();
  for (const auto* o : {&s.debugCoinsObject, &s.debugHardsObject, &s.debugFreeUpgradeObject, &s.debugClaimCustomizeItemObject})
    EXPECT_TRUE(SettingsScene::Shown(*o));

  // An empty gem wallet is a case of its own: it goes from 0 to 1 without a wallet event. From 4
  // the tap gives 12 and fires one, so the total below is 1.
  scene.rig.save().hardAmount = 0;
  scene.Press("DebugGemsButton");
  EXPECT_EQ(scene.rig.save().hardAmount, 1);
  EXPECT_EQ(Fired::walletUpdates, 0);
  scene.rig.save().hardAmount = 4;
  scene.Press("DebugGemsButton");
  EXPECT_EQ(scene.rig.save().hardAmount, 12);
  EXPECT_EQ(Fired::walletUpdates, 1);

  scene.rig.save().softAmount = 5;
  scene.Press("DebugCoinsButton");
  EXPECT_EQ(scene.rig.save().softAmount, 15);
  scene.rig.save().freeUpgrades = 2;
  scene.Press("DebugUpgradeButton");
  EXPECT_EQ(scene.rig.save().freeUpgrades, 3);
}

// A games service whose answers wait until the test gives them.
class HeldGamesService final : public platform::GamesService {
 public:
  // Achievement ids with their unanswered callbacks, in the order reported. The test decides when
  // each one is called.
  std::vector<std::pair<std::string, std::function<void(bool)>>> reports;
  void Activate() override {}
  void Authenticate(std::function<void(bool)> done) override { done(true); }
  bool IsAuthenticated() const override { return true; }
  std::string PlayerId() const override { return "p"; }
  std::string PlayerName() const override { return "P"; }
  void OpenSavedGame(const std::string&, std::function<void(platform::SavedGameStatus, platform::SavedGameHandle)>) override {}
  void ReadSavedGame(const platform::SavedGameHandle&, std::function<void(platform::SavedGameStatus, Bytes)>) override {}
  void CommitSavedGame(const platform::SavedGameHandle&, Bytes, double, std::function<void(platform::SavedGameStatus)>) override {}
  // Stores the callback instead of calling it, so several reports can be pending at once, which a
  // service that answers immediately cannot show.
  void ReportProgress(const std::string& id, double, std::function<void(bool)> done) override {
    reports.emplace_back(id, std::move(done));
  }
  void ReportScore(int64_t, const std::string&, std::function<void(bool)>) override {}
  std::vector<platform::AchievementState> Achievements() const override { return {}; }
  std::vector<platform::LeaderboardState> Leaderboards() const override { return {}; }
};

class SettingsLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The search has to pass over a goal of another type and a BookWorm goal whose first id is
    // empty before it reaches "ach_reader". Taking the first goal in either list would report the
    // wrong id.
    scene.rig.dataManager->gameData->gameData->achievements =
        std::vector<Achievements>{{0, AchievementType::Void, std::vector<AchievementsGoals>{{1, "ach_other", ""}}},
                                  {0, AchievementType::BookWorm, std::vector<AchievementsGoals>{{1, "", "ios_only"}, {1, "ach_reader", ""}}}};
    scene.Open();
  }
  void SignIn() { scene.rig.dataManager->SetSocialActivatedForTests(true); }
  // The save may hold no achievement list at all, which reads as an empty one here.
  std::vector<std::string> Achieved() { return scene.rig.save().achievements.value_or(std::vector<std::string>{}); }

  SettingsScene scene;
  platform::RecordingLinkOpener links;
  // Declared after links, which it refers to, so it is destroyed first and the slot never refers
  // to a dead opener.
  platform::ServiceSlot<platform::LinkOpener>::Scope linkSlot{links};
};

TEST_F(SettingsLinks, SignedOutALinkOnlyOpens) {
  platform::RecordingGamesService games;
  // Installed although the player is signed out, so that an unwanted report would be recorded
  // rather than go unnoticed.
  platform::ServiceSlot<platform::GamesService>::Scope slot{games};
  scene.Press("InstagramButton");
  scene.Press("FacebookButton");
  scene.Press("DiscordButton");
  EXPECT_EQ(links.opened, (std::vector<std::string>{Config::instagram_link, Config::facebook_link, Config::discord_link}));
  EXPECT_TRUE(games.calls.empty());
  EXPECT_TRUE(Achieved().empty());
}

TEST_F(SettingsLinks, SignedInTheFirstLinkGrantsTheReadersAchievementOnce) {
  platform::RecordingGamesService games;
  platform::ServiceSlot<platform::GamesService>::Scope slot{games};
  SignIn();
  games.reportsSucceed = false;
  scene.Press("DiscordButton");
  EXPECT_TRUE(Achieved().empty());  // a failed report is tried again at the next link
  games.reportsSucceed = true;
  scene.Press("FacebookButton");
  scene.Press("InstagramButton");
  // Three taps make two reports: Discord's fails and saves nothing, Facebook's succeeds and saves
  // the id, and Instagram's finds the id saved and reports nothing. All three links still open.
  EXPECT_EQ(games.calls, (std::vector<std::string>{"Progress ach_reader 100", "Progress ach_reader 100"}));
  EXPECT_EQ(Achieved(), std::vector<std::string>{"ach_reader"});
  EXPECT_EQ(links.opened.size(), 3u);
}

TEST_F(SettingsLinks, ALateSecondSuccessDoesNotAddTheAchievementTwice) {
  HeldGamesService games;
  platform::ServiceSlot<platform::GamesService>::Scope slot{games};
  SignIn();
  // No answer has come by the second tap, so the id is not saved yet and both taps send a report.
  scene.Press("InstagramButton");
  scene.Press("DiscordButton");
  ASSERT_EQ(games.reports.size(), 2u);
  // The first success saves the id. The second arrives with the id already there, so the list has
  // to be checked again when the answer comes, not just when the report is sent.
  for (auto& [id, done] : games.reports) done(true);
  EXPECT_EQ(Achieved(), std::vector<std::string>{"ach_reader"});
}

}  // namespace
