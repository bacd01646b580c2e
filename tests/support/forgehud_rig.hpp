#pragma once
// A small game scene for the forge and main-screen widget tests: the save and content holder (its
// start-up switched off, so the test writes both), the wallet, the item bonuses, the popup registry
// and an interface canvas; scripted engine draws; the sounds posted, recorded.
#include <memory>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/random.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "scenes/game_scene.hpp"
#include "support/sound_bank.hpp"
#include "ui/popups/popup_manager.hpp"

namespace forgehud_test {

class Rig {
 public:
  Rig() : runner(engine, 0.05) {
    game::EventBroker::ResetForTests();
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    random = scripted.get();
    engine.SetRandom(std::move(scripted));
    engine::Engine::BuildScope scope(engine);
    dataManager = engine.Create("DataManager")->AddComponent<game::DataManager>();
    dataManager->SetEnabled(false);  // no start-up: the test is the save and the content
    bank.AddTo(engine);
    customize = engine.Create("CustomizeManager")->AddComponent<game::CustomizeManager>();
    wallet = engine.Create("Wallet")->AddComponent<game::WalletManager>();
    popups = engine.Create("Popups")->AddComponent<game::PopupManager>();
    canvas = engine.Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->transform().SetSizeDelta({1080, 1920});
    content.gameData.emplace();
    content.gameData->settings.emplace();
    dataManager->gameData = content;
    game::InstalledContent::Current().content = &*dataManager->gameData;
    save().persistentData.emplace();
  }
  ~Rig() {
    game::InstalledContent::Current() = {};
    game::EventBroker::ResetForTests();
  }

  // What a screen's builder is handed: the canvas and the popup registry.
  scenes::GameSceneParts sceneParts() const {
    scenes::GameSceneParts parts;
    parts.canvas = canvas;
    parts.popups = popups;
    return parts;
  }

  game::SaveData& save() { return dataManager->data; }
  game::SettingsData& settings() { return *dataManager->gameData->gameData->settings; }

  size_t SoundsNamed(const std::string& name) const {
    size_t n = 0;
    for (const auto& s : sounds) n += s == name ? 1 : 0;
    return n;
  }

  engine::Engine engine;
  engine::HeadlessRunner runner;
  engine::ScriptedRandom* random = nullptr;
  game::DataManager* dataManager = nullptr;
  game::CustomizeManager* customize = nullptr;
  game::WalletManager* wallet = nullptr;
  game::PopupManager* popups = nullptr;
  engine::GameObject* canvas = nullptr;
  game::GameMasterData content;
  std::vector<std::string> sounds;
  test_support::SoundBank bank{[this](std::string_view name, const engine::GameObject*) { sounds.emplace_back(name); }};
};

}  // namespace forgehud_test
