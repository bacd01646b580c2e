// The fit check on the real game: in every language, every screen the scene builds keeps each text
// on show inside its box, at or above the label's floor size and without cutting a word, measured
// with the real font at the window's start scale and at full size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/sdl/text_fit.hpp"
#include "engine/sdl/text_painter.hpp"
#include "engine/sdl/window.hpp"
#include "gameplay/chainsaw/chainsaw_controller.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/enemy/enemy_content.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/player/player_controller.hpp"
#include "platform/games/recording_games_service.hpp"
#include "scenes/game_scene_run.hpp"
#include "platform/store/desktop_store.hpp"
#include "scenes/loading_screen.hpp"
#include "services/purchase_manager.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "screens/cauldron/ui_popup_cauldron.hpp"
#include "screens/map/ui_popup_map.hpp"
#include "screens/confirmation/ui_popup_confirmation_dialog.hpp"
#include "screens/customize/ui_cell_customization_body_part.hpp"
#include "screens/customize/ui_popup_customize.hpp"
#include "screens/quest_reward/ui_popup_quest_reward.hpp"
#include "screens/rating/ui_popup_feedback.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "screens/multipliers/ui_popup_multipliers.hpp"
#include "screens/soft_reset/ui_popup_soft_reset.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "ui/hud/cauldron_controller.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/hud/games_service_screen.hpp"
#include "ui/hud/ui_ad_basic.hpp"
#include "ui/hud/ui_boost.hpp"
#include "ui/hud/ui_notification_number_enemy.hpp"
#include "ui/hud/ui_saving_notice.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace {

using engine::SystemLanguage;

struct Language {
  SystemLanguage language;
  const char* code;
};
void PrintTo(const Language& l, std::ostream* os) { *os << l.code; }
constexpr Language kLanguages[] = {
    {SystemLanguage::English, "en"},    {SystemLanguage::French, "fr"}, {SystemLanguage::German, "de"},
    {SystemLanguage::Italian, "it"},    {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Russian, "ru"},
    {SystemLanguage::Spanish, "es"},
};

// The window's start scale (540 of the screen's 1080 pixels) and full size.
constexpr float kScales[] = {float(engine::sdl::Window::kStartWidth) / 1080.f, 1.f};

engine::GameObject* FindIn(engine::GameObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (engine::GameObject* found = FindIn(*o.child(i), name)) return found;
  return nullptr;
}

class TextFit : public testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    std::string error;
    window = engine::sdl::Window::Offscreen(engine::sdl::Window::kStartWidth, engine::sdl::Window::kStartHeight, error);
    ASSERT_TRUE(window) << error;
    font = std::make_unique<engine::sdl::TextPainter>(window->renderer());
    ASSERT_TRUE(font->ready());
    ASSERT_TRUE(run.started);
  }

  // Lets the screen's animations end, then reports every misfit on show.
  void Check(const std::string& screen) {
    run.runner->Step(40);
    // The hit numbers fly up over whatever is there and fade; they are checked on their own.
    engine::GameObject* hitNumbers = Find("HitPointNumbers");
    if (hitNumbers) hitNumbers->SetActive(false);
    for (float scale : kScales)
      for (const engine::sdl::TextMisfit& m : engine::sdl::FindTextMisfits(*run.engine, scale, *font))
        ADD_FAILURE() << GetParam().code << " " << screen << " at scale " << scale << ": " << m.path << " \""
                      << m.text << "\" " << engine::sdl::Describe(m);
    if (hitNumbers) hitNumbers->SetActive(true);
  }
  void Click(const char* name) { ASSERT_TRUE(run.runner->Click(name)) << name; }
  engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* root : run.engine->roots())
      if (engine::GameObject* found = FindIn(*root, name)) return found;
    return nullptr;
  }

  // The enemy panel with every enemy of the content, each killed many times, and both multiplier
  // indicators on show.
  void CheckEnemyPanel() {
    game::SaveData& save = run.save();
    save.coinMultiplierCountdown = save.maxCoinMultiplierCountdown = 3600;
    save.damageMultiplierCountdown = save.maxDamageMultiplierCountdown = 3600;
    auto& kills = save.persistentData->enemies.emplace();
    for (int level = 0; level < game::EnemyContent::EnemyCount(); ++level)
      kills.push_back({game::EnemyContent::EnemyAt(level)->id, 123456789});
    game::UIEnemyInfo& panel = *game::EnemyManager::Instance->enemyInfo.get();
    for (int level = 0; level < game::EnemyContent::EnemyCount(); ++level) {
      panel.Setup(*game::EnemyContent::EnemyAt(level), level);
      Check("enemy panel, level " + std::to_string(level));
    }
  }

  // The hero's bubble with each line he can say: talk, complaints and the enemies' own lines.
  void CheckHeroBubble() {
    game::PlayerController& hero = *Find("Hero")->GetComponent<game::PlayerController>();
    const game::SettingsData& settings = game::InstalledContent::Settings();
    std::vector<game::SpeakingData> lines;
    for (const auto* list : {&settings.speaking, &settings.speakingUseless, &settings.speakingNotGoodAxe})
      if (*list) lines.insert(lines.end(), (*list)->begin(), (*list)->end());
    if (const auto& enemies = game::InstalledContent::Data()->speaking)
      for (const game::EnemySpeakingV2Data& enemy : *enemies)
        if (enemy.speaking) lines.insert(lines.end(), enemy.speaking->begin(), enemy.speaking->end());
    ASSERT_FALSE(lines.empty());
    hero.bubble->SetActive(true);
    for (const game::SpeakingData& line : lines) {
      hero.textBubble->SetText(game::InstalledContent::Translations().t(line.text));
      Check("hero bubble " + line.text);
    }
    hero.bubble->SetActive(false);
  }

  // The customization screen on every body part, all items but one owned and one worn in each,
  // the quest with the longest text finished; then the reward popup with the longest item texts.
  void CheckCustomizeScreens() {
    game::SaveData& save = run.save();
    game::CustomizeManager& customize = *game::CustomizeManager::Instance.get();
    const auto& items = *game::InstalledContent::Data()->customizeItems;
    const game::GameTranslations& texts = game::InstalledContent::Translations();
    save.acquiredCustomizeItems.clear();
    save.equpiedItemsSaveData.clear();
    for (size_t i = 0; i + 1 < items.size(); ++i) {
      save.acquiredCustomizeItems.push_back({items[i].id, i % 2 == 0, items[i].category});
      if (i % 4 == 0) save.equpiedItemsSaveData.push_back({items[i].id, items[i].category});
    }
    const auto& quests = *game::InstalledContent::Data()->quests;
    const auto longest = std::max_element(quests.begin(), quests.end(), [&](const auto& a, const auto& b) {
      return texts.t(a.title, "1000", "44").size() < texts.t(b.title, "1000", "44").size();
    });
    save.questSaveData = {-1, longest->id, 1000, 1000, 1e15, 1e15, 1000, 43, true};
    customize.currentQuest.emplace(longest->id);

    auto& screen = *game::PopupManager::Instance->customizePopup.get();
    screen.Show();
    for (auto& part : screen.bodyParts) {
      part->OnBodyPartClick();
      Check("customization screen, body part " + std::to_string(int(part->category)));
    }
    screen.Close();
    run.runner->Step(40);

    const auto longer = [&](auto text) {
      return *std::max_element(items.begin(), items.end(),
                               [&](const auto& a, const auto& b) { return text(a).size() < text(b).size(); });
    };
    auto& reward = *game::PopupManager::Instance->questRewardPopup.get();
    reward.Setup(longer([&](const game::CustomizeItem& i) { return texts.t(i.title); }));
    Check("quest reward, longest title");
    reward.Setup(longer([&](const game::CustomizeItem& i) { return texts.t(i.description, i.bonusAmount); }));
    Check("quest reward, longest description");
    reward.Close();
  }

  // The coin teaser with an amount in the billions (the large-number name in every language) and a
  // fractional boost with two-digit seconds, each beside the hero saying a line.
  void CheckOffers() {
    game::PlayerController& hero = *Find("Hero")->GetComponent<game::PlayerController>();
    hero.bubble->SetActive(true);
    hero.textBubble->SetText(game::InstalledContent::Translations().t("speech.general_1"));
    auto* teaser = Find("CoinTeaser")->GetComponent<game::UIAdBasic>();
    game::RewardData reward;
    reward.amount = 987654321098;
    teaser->Setup(reward, 60);
    run.runner->Step(40);
    Check("coin teaser");
    teaser->Hide();
    auto* boost = Find("FreeBoost")->GetComponent<game::UIBoost>();
    boost->Setup(game::RewardType::Damage2x, game::MultiplierData{1.5f, 1, 60});
    run.runner->Step(40);
    Check("free boost");
    boost->Hide();
    hero.bubble->SetActive(false);
  }

  // The multipliers screen with each of the warp's texts: no automatic swing, an axe that does no
  // damage, and a reward with a long cooldown running.
  void CheckMultipliers() {
    game::SaveData& save = run.save();
    save.hardAmount = 123456789;
    game::UpgradeSaveData* fitness = nullptr;
    for (game::UpgradeSaveData& upgrade : save.upgradeSaveData)
      if (upgrade.upgradeType == game::UpgradeType::Fitness) fitness = &upgrade;
    ASSERT_TRUE(fitness);
    const auto open = [&](const std::string& what) {
      game::PopupManager::Show(game::PopupManager::Instance->multipliersPopup);
      Check("multipliers, " + what);
      game::PopupManager::Instance->multipliersPopup.base()->Hide();
    };
    fitness->levelDiff = 0;
    open("no automatic swing");
    fitness->levelDiff = 60;
    save.axeDamageV2 = 0;
    open("no damage");
    save.axeDamageV2 = 1e6;
    save.coinMultiplierCountdown = 3600;
    save.multipliersCooldown["multiplier.warp.title"] = 3725;
    open("warp cooling down");
  }

  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::sdl::TextPainter> font;
  scene_test::GameSceneRun run{GetParam().language};
};

TEST_P(TextFit, EveryScreenKeepsItsTextsInTheirBoxes) {
  Check("main screen");
  // The notice that progress is not being saved, with each of its causes.
  auto* notice = Find("SavingNotice")->GetComponent<game::UISavingNotice>();
  using Trouble = game::DataManager::SaveTrouble;
  for (Trouble trouble : {Trouble::FolderNotWritable, Trouble::SaveUnopenable, Trouble::SaveUnreadable}) {
    notice->text->SetText(game::UISavingNotice::TextFor(trouble));
    notice->strip->SetActive(true);
    Check(std::string("saving notice ") + game::UISavingNotice::KeyFor(trouble));
  }
  notice->strip->SetActive(false);
  engine::GameObject* counter = Find("EnemyUnlockCounter");
  ASSERT_TRUE(counter);
  counter->GetComponent<game::UINotificationNumberEnemy>()->Setup(9);
  Check("unlock counter");
  CheckEnemyPanel();
  game::ChainsawController* pickup = game::GameManager::Instance->chainsawController.get();
  ASSERT_TRUE(pickup);
  pickup->Show();
  run.runner->Step(40);
  Check("chainsaw pickup");
  pickup->Hide();
  CheckOffers();

  Click("UpgradeButton");
  run.runner->Step(40);
  // Tabs still locked for a fresh player are not on show.
  for (const char* tab : {"Tab_Fitness", "Tab_MinDamage", "Tab_MaxDamage", "Tab_Luck", "Tab_Blacksmith", "Tab_Trading"}) {
    engine::GameObject* object = Find(tab);
    ASSERT_TRUE(object) << tab;
    if (!object->activeInHierarchy()) continue;
    Click(tab);
    Check(std::string("upgrade screen ") + tab);
  }
  game::PopupManager::Instance->upgradePopup.base()->Close();
  run.runner->Step(40);

  Click("ForgeButton");
  Check("forge screen");
  game::UIPopupForge& forge = *game::PopupManager::Instance->forgePopup.get();
  forge.ShowSuccessPopup();
  Check("forge success");
  forge.successObject->SetActive(false);
  forge.ShowFailurePopup();
  Check("forge failure");
  forge.failureObject->SetActive(false);
  forge.Close();
  run.runner->Step(40);

  engine::GameObject* screen = Find("GamesServiceScreen");
  ASSERT_TRUE(screen);
  auto* services = screen->GetComponent<game::GamesServiceScreen>();
  const game::GameData& content = *game::InstalledContent::Data();
  {
    // Every board of the content under its name, and one the content does not know.
    platform::RecordingGamesService service;
    platform::ServiceSlot<platform::GamesService>::Scope installed(service);
    for (const game::Leaderboard& board : *content.leaderboard)
      service.ReportScore(1234567890123, board.androidId, nullptr);
    service.ReportScore(1234567, "total_forges", nullptr);
    services->ShowLeaderboards();
    Check("leaderboards");
  }
  // Every achievement of the content under its name, locked with its bar and then unlocked, with
  // one the content does not know, which comes last.
  for (const bool unlocked : {false, true}) {
    platform::RecordingGamesService service;
    platform::ServiceSlot<platform::GamesService>::Scope installed(service);
    service.ReportProgress("hundred_kills", 40, nullptr);
    if (unlocked)
      for (const game::Achievements& achievement : *content.achievements)
        for (const game::AchievementsGoals& goal : *achievement.goals) service.ReportProgress(goal.androidId, 100, nullptr);
    services->ShowAchievements();
    Check(unlocked ? "achievements unlocked" : "achievements locked");
  }
  services->Close();
  run.runner->Step(40);

  // Long amounts and times, with a gem so the double button shows; the bonus key is the longer one.
  run.save().hardAmount = 5;
  run.save().idleTimeBonus = 1800;
  game::UIPopupWelcomeBack& welcomeBack = *game::PopupManager::Instance->welcomeBackPopup.get();
  welcomeBack.Setup(123456789012.0, 7000, false);
  Check("welcome back");
  welcomeBack.Hide();
  welcomeBack.Setup(123456789012.0, 7000, true);
  Check("time warp");
  welcomeBack.Hide();

  // The shop with the local store's prices and a long balance.
  platform::DesktopStore store(run.folder / "store");
  platform::ServiceSlot<platform::Store>::Scope storeSlot(store);
  game::PurchaseManager::Instance->InitializePurchasing();
  run.runner->Step(2);
  run.save().hardAmount = 123456789;
  game::PopupManager::Show(game::PopupManager::Instance->shopPopup);
  run.runner->Step(40);
  Check("shop");
  game::PopupManager::Instance->shopPopup.base()->Hide();

  CheckMultipliers();
  // The settings screen with its debug buttons, the soft reset out of reach and a long bonus.
  game::DataManager::Instance->gameData->gameData->settings->debug = true;
  run.save().softResetTradingValue = 123456789;
  game::PopupManager::Show(game::PopupManager::Instance->settingsPopup);
  Check("settings");
  game::PopupManager::Instance->settingsPopup.base()->Hide();
  game::DataManager::Instance->gameData->gameData->settings->debug = false;

  // The cauldron full on the main screen, and its rewards screen with long amounts and a gem.
  run.save().cauldron = 100;
  game::GameManager::Instance->cauldron->UpdateData();
  Check("full cauldron");
  game::UIPopupCauldron& cauldron = *game::PopupManager::Instance->cauldronPopup.get();
  cauldron.Show();
  cauldron.moneyMultiplier = 12.75;
  cauldron.freeUpgrades = 999;
  cauldron.maxIdleTimeIncrease = 12.75f;
  cauldron.UpdateData();
  Check("cauldron rewards");
  cauldron.Hide();

  // The map with every level reached: each enemy's name and shield, the bubble, the locked look.
  run.save().level = game::EnemyContent::EnemyCount() - 2;
  game::PopupManager::Show(game::PopupManager::Instance->mapPopup);
  Check("map");
  game::PopupManager::Instance->mapPopup.base()->Hide();

  game::UIPopupReward& reward = *game::PopupManager::Instance->rewardPopup.get();
  const std::pair<game::RewardType, double> rewards[] = {
      {game::RewardType::Soft, 123456789012.0}, {game::RewardType::Hard, 999},
      {game::RewardType::Coins2x, 36000},       {game::RewardType::Damage2x, 36000},
      {game::RewardType::Cauldron, 12.75},      {game::RewardType::FreeUpgrades, 999},
      {game::RewardType::MaxIdleTime, 12.75},
  };
  for (const auto& [type, amount] : rewards) {
    reward.Setup({type, amount, false, false});
    Check("reward popup " + std::to_string(int(type)));
    reward.Hide();
  }

  // The soft-reset screen with long bonuses, allowed and with the level needed on show; then the
  // question before either reset.
  run.save().softResetTradingValue = 123456;
  game::UpgradeSaveData& trading = *game::UpgradeHelper::GetUpgradeForType(run.save(), game::UpgradeType::Trading);
  trading.value = 987654;
  for (bool allowed : {false, true}) {
    trading.level = allowed ? 999 : 0;
    game::PopupManager::Show(game::PopupManager::Instance->softResetPopup);
    Check(allowed ? "soft reset" : "soft reset, trading level needed");
    game::PopupManager::Instance->softResetPopup.base()->Hide();
  }
  game::UIPopupConfirmationDialog& dialog = *game::PopupManager::Instance->confirmationDialogPopup.get();
  for (const std::string question : {"soft_reset_confirmation", "hard_reset_confirmation"}) {
    const game::GameTranslations& translations = game::InstalledContent::Translations();
    dialog.Setup(translations.t(question + ".title"), translations.t(question + ".description"), nullptr, nullptr, "yes",
                 "no");
    Check("confirmation " + question);
    dialog.Hide();
  }
  // The rate prompt's three popups, the feedback form with a long text typed in it.
  game::PopupManager& popups = *game::PopupManager::Instance;
  for (game::UIPopup* popup : {popups.enjoyingGamePopup.base(), popups.ratePopup.base(), popups.feedbackPopup.base()}) {
    popup->Show();
    Check(popup->gameObject().name());
    popup->Hide();
  }
  std::string longText;
  while (longText.size() < 380) longText += "The new axes feel great, but I would like more enemies. ";
  popups.feedbackPopup->inputField->SetText(longText);
  popups.feedbackPopup.base()->Show();
  Check("feedback with a long text");
  popups.feedbackPopup.base()->Hide();

  CheckCustomizeScreens();

  // The tutorial's lines in its bubble, beside the finish button that the farewell shows, and the
  // screens' hints in its box, with amounts beyond those of its steps.
  game::TutorialController& tutorial = *game::TutorialManager::Instance->tutorialController;
  const game::GameTranslations& texts = game::InstalledContent::Translations();
  tutorial.ShowTutorial();
  tutorial.buttonFinish->SetActive(true);
  for (const char* key : {"tut.tap_more_times", "tut.open_upgrades", "tut.forge_axe_info", "tut.good_luck"}) {
    tutorial.SetDescription(texts.t(key), true);
    Check(std::string("tutorial bubble ") + key);
  }
  tutorial.buttonFinish->SetActive(false);
  // The hints in the box at the top, over the screens they are given on.
  tutorial.UpdatePosition(game::TutorialPosition::Top);
  const struct {
    game::UIPopup* screen;
    std::string hint;
  } hints[] = {
      {game::PopupManager::Instance->upgradePopup.base(), texts.t("tut.upgrade_min_axe")},
      {game::PopupManager::Instance->upgradePopup.base(), texts.t("tut.upgrade_max_axe")},
      {game::PopupManager::Instance->forgePopup.base(), texts.t("tut.forge_axe", 1500.0, 3000.0)},
  };
  for (const auto& [screen, hint] : hints) {
    screen->Show();
    tutorial.SetDescription(hint, false);
    Check("tutorial box " + hint);
    screen->Hide();
  }
  tutorial.HideTutorial();
  CheckHeroBubble();
}

// Shown before any content (and so any translation) is there: the same in every language.
TEST(TextFitBeforeTheContent, TheLoadingScreenKeepsItsTextsInTheirBoxes) {
  std::string error;
  auto window = engine::sdl::Window::Offscreen(engine::sdl::Window::kStartWidth, engine::sdl::Window::kStartHeight, error);
  ASSERT_TRUE(window) << error;
  engine::sdl::TextPainter font(window->renderer());
  engine::Engine e;
  e.resources().SetRoot(CHOPTAP_TEST_ASSETS);
  scenes::BuildLoadingScreen(e);
  e.Step(1.0 / 60);
  for (float scale : kScales)
    for (const engine::sdl::TextMisfit& m : engine::sdl::FindTextMisfits(e, scale, font))
      ADD_FAILURE() << "at scale " << scale << ": " << m.path << " \"" << m.text << "\" " << engine::sdl::Describe(m);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
