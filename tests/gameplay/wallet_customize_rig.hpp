#pragma once
// A small game scene for the wallet, coin and item tests: the save and content holder (its start-up
// switched off, so the test writes the save and the content itself), scripted random draws, and a
// record of the sounds posted and the wallet events fired.
#include <memory>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/random.hpp"
#include "support/sound_bank.hpp"

namespace gameplay_test {

using namespace game;

struct PostedSound {
  std::string event;
  const engine::GameObject* on;
};

// Counts the fires of one payload-less event.
struct EventCounter {
  static inline std::vector<EventManagerEnum> fired;
  template <EventManagerEnum Id>
  static void Count() {
    fired.push_back(Id);
  }
  template <EventManagerEnum Id>
  static void Listen() {
    EventBroker::RegisterEvent(Id, EventBroker::EventCallback<>::Of<&EventCounter::Count<Id>>());
  }
  static size_t Times(EventManagerEnum id) {
    size_t n = 0;
    for (auto e : fired) n += e == id ? 1 : 0;
    return n;
  }
};

class GameRig {
 public:
  explicit GameRig(double frameSeconds = 0.1) : runner(engine, frameSeconds) {
    EventBroker::ResetForTests();
    EventCounter::fired.clear();
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    random = scripted.get();
    engine.SetRandom(std::move(scripted));
    engine::Engine::BuildScope scope(engine);
    soundBank = bank.AddTo(engine);
    dataManager = engine.Create("DataManager")->AddComponent<game::DataManager>();
    dataManager->SetEnabled(false);  // no start-up: the test is the save and the content
  }
  ~GameRig() {
    EventBroker::ResetForTests();
  }

  game::SaveData& save() { return dataManager->data; }
  game::GameData& content() {
    if (!dataManager->gameData) dataManager->gameData.emplace();
    game::InstalledContent::Current().content = &*dataManager->gameData;
    auto& master = *dataManager->gameData;
    if (!master.gameData) master.gameData.emplace();
    return *master.gameData;
  }

  size_t SoundsNamed(const std::string& name) const {
    size_t n = 0;
    for (const auto& s : sounds) n += s.event == name ? 1 : 0;
    return n;
  }

  engine::Engine engine;
  engine::HeadlessRunner runner;
  engine::ScriptedRandom* random = nullptr;
  game::DataManager* dataManager = nullptr;
  game::SoundManager* soundBank = nullptr;  // quiet: disabled
  std::vector<PostedSound> sounds;
  test_support::SoundBank bank{
      [this](std::string_view name, const engine::GameObject* on) { sounds.push_back({std::string(name), on}); }};
};

}  // namespace gameplay_test
