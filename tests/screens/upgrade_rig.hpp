#pragma once
// The upgrade screen as the game scene builds it, on a small scene: the data manager holding a
// fresh (repaired) save and the built-in content, the item bonuses, the wallet and the popup
// registry, and the tutorial with its panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/event_broker.hpp"
#include "data/content_reader.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/save_repair.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "scenes/customize_popup_builder.hpp"
#include "scenes/forge_popup_builder.hpp"
#include "scenes/quest_reward_popup_builder.hpp"
#include "scenes/tutorial_builder.hpp"
#include "scenes/upgrade_popup_builder.hpp"
#include "screens/customize/ui_popup_customize.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "support/sound_bank.hpp"
#include "support/leaderboard_watch.hpp"
#include "support/tutorial_at_step.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"
#include "ui/popups/popup_manager.hpp"

namespace upgrades_test {

using namespace game;

// Everything the screen told the hub, in order, as short lines of text.
struct Journal {
  static inline std::vector<std::string>* lines = nullptr;
  static void Note(std::string line) { lines->push_back(std::move(line)); }
  static void OnOpen() { Note("UPGRADE_OPEN"); }
  static void OnClose() { Note("UPGRADE_CLOSE"); }
  static void OnWallet() { Note("WALLET_UPDATE"); }
  static void OnUpgrade(UpgradeType type) { Note("UPGRADE " + std::to_string(int(type))); }
};

inline const GameMasterData& BuiltInContent() {
  static const GameMasterData content = [] {
    std::ifstream in(std::string(CHOPTAP_TEST_ASSETS) + "/data.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto result = ContentReader::Read(text.str());
    if (!result.content) throw std::runtime_error("the built-in content does not read: " + result.message);
    return std::move(*result.content);
  }();
  return content;
}

class UpgradeRig {
 public:
  UpgradeRig() : runner(engine, 0.1) {
    EventBroker::ResetForTests();
    Journal::lines = &journal;
    {
      engine::Engine::BuildScope scope(engine);
      dataManager = engine.Create("DataManager")->AddComponent<DataManager>();
      dataManager->SetEnabled(false);  // no start-up: the rig sets the save and the content
      leaderboards.AddTo(engine);
      customize = engine.Create("CustomizeManager")->AddComponent<CustomizeManager>();
      sounds.AddTo(engine);
      wallet = engine.Create("GameManager")->AddComponent<WalletManager>();
      popups = engine.Create("PopupManager")->AddComponent<PopupManager>();
      engine::GameObject* canvas = engine.Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->transform().SetSize(engine.screenSize);
      scenes::GameSceneParts parts;
      parts.canvas = canvas;
      parts.popups = popups;
      scenes::BuildUpgradePopup(engine, parts);
      scenes::BuildForgePopup(engine, parts);
      scenes::BuildCustomizePopup(engine, parts);
      scenes::BuildQuestRewardPopup(engine, parts);
      scenes::BuildTutorial(engine, parts);
      popup = popups->upgradePopup.get();
      forge = popups->forgePopup.get();
      // The main screen's upgrade button, where the tutorial points outside the screen.
      upgradeSideButton = engine.Create("UpgradeButton", canvas);
      upgradeSideButton->transform().SetPosition({4, 7, 0});
    }
    tutorial = TutorialManager::Instance.get();
    tutorial->upgradeMenu = upgradeSideButton;
    dataManager->gameData = BuiltInContent();
    dataManager->translations.Install(&*dataManager->gameData->gameData->translations);
    InstalledContent::Current() = InstalledContent{&*dataManager->gameData, &dataManager->translations};
    FreshSave();

    using EB = EventBroker;
    EB::RegisterEvent(EventManagerEnum::UPGRADE_OPEN, EB::EventCallback<>::Of<&Journal::OnOpen>());
    EB::RegisterEvent(EventManagerEnum::UPGRADE_CLOSE, EB::EventCallback<>::Of<&Journal::OnClose>());
    EB::RegisterEvent(EventManagerEnum::WALLET_UPDATE, EB::EventCallback<>::Of<&Journal::OnWallet>());
    EB::RegisterEvent<UpgradeType>(EventManagerEnum::UPGRADE, EB::EventCallback<UpgradeType>::Of<&Journal::OnUpgrade>());
  }

  ~UpgradeRig() {
    EventBroker::ResetForTests();
    InstalledContent::Current() = {};
    Journal::lines = nullptr;
  }

  SaveData& save() { return dataManager->data; }
  // A new player's save, as the start-up repairs it.
  void FreshSave() {
    save() = SaveData();
    SaveRepair::Repair(save(), DataManager::rnd());
  }
  GameData& content() { return *dataManager->gameData->gameData; }
  UpgradeSaveData& record(UpgradeType type) { return *UpgradeHelper::GetUpgradeForType(save(), type); }

  // The panel of a category, whether its tab is open or not.
  UpgradeCategoryDetails& panel(UpgradeType type) {
    for (const UpgradeMenu& menu : popup->upgradesMenuList)
      if (menu.type == type) return *menu.contentObject->GetComponent<UpgradeCategoryDetails>();
    throw std::logic_error("no panel of that category");
  }
  engine::GameObject& content(UpgradeType type) { return panel(type).gameObject(); }
  std::string Text(const engine::Ref<engine::Label>& label) const { return label->text(); }

  // Opens the screen and lets its open animation end.
  void Open() {
    popup->Show();
    runner.StepSeconds(0.3);
  }

  bool Journaled(const std::string& line) const { return std::find(journal.begin(), journal.end(), line) != journal.end(); }

  engine::Engine engine;
  engine::HeadlessRunner runner;
  engine::LogCapture log;
  std::vector<std::string> journal;
  test_support::SoundBank sounds{[this](std::string_view name, const engine::GameObject*) {
    journal.push_back("sound " + std::string(name));
  }};
  // Starts the tutorial step with this id, as the tutorial would.
  void StartTutorialStep(int id) { test_support::StartTutorialStep(*tutorial, id); }
  TutorialController& tutorialPanel() { return *tutorial->tutorialController; }
  std::string TutorialBoxText() { return tutorialPanel().description->text(); }
  // Whether the tutorial's pointer is shown on `target`.
  bool PointsAt(const engine::GameObject* target) {
    const engine::GameObject& pointer = *tutorialPanel().pointerUI;
    if (!target || !pointer.activeSelf()) return false;
    const engine::Vector3 a = pointer.transform().position(), b = target->transform().position();
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
  }
  TutorialManager* tutorial = nullptr;
  engine::GameObject* upgradeSideButton = nullptr;
  DataManager* dataManager = nullptr;
  // Scores reach the journal once a test signs the player in.
  test_support::LeaderboardWatch leaderboards{[this](const std::string& board, int64_t score) {
    journal.push_back("score " + board + " " + std::to_string(score));
  }};
  CustomizeManager* customize = nullptr;
  WalletManager* wallet = nullptr;
  PopupManager* popups = nullptr;
  UIPopupUpgrade* popup = nullptr;
  UIPopupForge* forge = nullptr;
};

}  // namespace upgrades_test
