#pragma once
// The upgrade screen as the game scene builds it, on a small scene: the data manager holding a
// fresh (repaired) save and the built-in content, the item bonuses, the wallet and the popup
// registry. The parts that come later are seen through their hooks, which the rig records.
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
#include "gameplay/enemy/enemy_hooks.hpp"
#include "gameplay/hooks/sound_hook.hpp"
#include "gameplay/hooks/tutorial_hook.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "scenes/forge_popup_builder.hpp"
#include "scenes/upgrade_popup_builder.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"
#include "screens/upgrades/upgrade_screen_hooks.hpp"
#include "ui/popups/popup_manager.hpp"

namespace upgrades_test {

using namespace game;

// Everything the screen told the hub and the hooks, in order, as short lines of text.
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
    ClearHooks();
    Journal::lines = &journal;
    SoundHook::post = [this](std::string_view name, engine::GameObject&) { journal.push_back("sound " + std::string(name)); };
    LeaderboardHook::sendLeaderboard = [this](const std::string& board, int64_t score) {
      journal.push_back("score " + board + " " + std::to_string(score));
    };
    TutorialHook::curStep = [this] { return tutorialStep; };
    TutorialHook::finishStep = [this](bool next) { journal.push_back(next ? "finish step, next" : "finish step"); };
    UpgradeTutorialHook::pointAtTab = [this](UpgradeType t) { journal.push_back("point at tab " + std::to_string(int(t))); };
    UpgradeTutorialHook::pointAtUpgradeButton = [this](UpgradeType t) {
      journal.push_back("point at button " + std::to_string(int(t)));
    };
    UpgradeTutorialHook::showTopHint = [this](const std::string& text) { journal.push_back("hint " + text); };
    UpgradeTutorialHook::openUpgradesCallback = [this](bool) { journal.push_back("point at side button"); };

    {
      engine::Engine::BuildScope scope(engine);
      dataManager = engine.Create("DataManager")->AddComponent<DataManager>();
      dataManager->SetEnabled(false);  // no start-up: the rig sets the save and the content
      customize = engine.Create("CustomizeManager")->AddComponent<CustomizeManager>();
      wallet = engine.Create("GameManager")->AddComponent<WalletManager>();
      popups = engine.Create("PopupManager")->AddComponent<PopupManager>();
      engine::GameObject* canvas = engine.Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->transform().SetSize(engine.screenSize);
      popup = scenes::BuildUpgradePopup(engine, canvas);
      forge = scenes::BuildForgePopup(engine, canvas, popups);
      popups->upgradePopup = popup;
    }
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
    ClearHooks();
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
  int tutorialStep = -1;
  DataManager* dataManager = nullptr;
  CustomizeManager* customize = nullptr;
  WalletManager* wallet = nullptr;
  PopupManager* popups = nullptr;
  UIPopupUpgrade* popup = nullptr;
  UIPopupForge* forge = nullptr;

 private:
  static void ClearHooks() {
    SoundHook::post = nullptr;
    LeaderboardHook::sendLeaderboard = nullptr;
    TutorialHook::curStep = nullptr;
    TutorialHook::finishStep = nullptr;
    QuestHook::currentQuest = nullptr;
    QuestHook::finishQuest = nullptr;
    PopupHook::refreshCustomizePopup = nullptr;
    UpgradeTutorialHook::hidePointer = nullptr;
    UpgradeTutorialHook::showTopHint = nullptr;
    UpgradeTutorialHook::pointAtTab = nullptr;
    UpgradeTutorialHook::pointAtUpgradeButton = nullptr;
    UpgradeTutorialHook::openUpgradesCallback = nullptr;
  }
};

}  // namespace upgrades_test
