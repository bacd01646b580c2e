/*
 * Builds in code the world that the battle tests play in and records what it reports. The
 * constructor empties the event hub, creates and wires the objects in one build scope, fills in
 * content and save, and registers the recorder last; the destructor empties the hub and the
 * installed content. Both are shared by the whole process, so only one scene may live at a time. A
 * test adjusts save, settings or bonuses, calls Start, hits enemies or steps the runner, and then
 * reads the record.
 */
#pragma once
// A small game scene for the hero and enemy tests: the data manager holding a save and a content
// with a few enemies, the item bonuses, the wallet with its coin bursts, the enemy manager with its
// templates, health bar and floating numbers, and optionally the hero with a swing animation.
// The soft-reset screen is there, bare, and counts its openings.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/player/player_controller.hpp"
#include "gameplay/player/player_manager.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "support/leaderboard_watch.hpp"
#include "support/sound_bank.hpp"
#include "ui/hud/ui_boost.hpp"
#include "screens/soft_reset/ui_popup_soft_reset.hpp"
#include "ui/popups/popup_manager.hpp"

namespace battle {

using namespace game;

// What a test chooses for one enemy. The position in the list passed to the scene becomes the
// enemy's id, and the constructor splits the values between the enemy data and the stats.
struct EnemySpec {
  double hp = 100;
  double shield = 0;
  double reward = 10;
  int destroyToUnlockNext = 2;
  bool enabled = true;
};

// What the events of the hub reported.
struct Record {
  int chops = 0, useless = 0, deactivated = 0, softResetPopups = 0;  // the last: openings of that screen
  int enemyChanges = 0;
  // Each value is kept in the order it was published, so a test can check both how often and with
  // what an event came.
  std::vector<bool> axeNotGood, newEnemy;
  std::vector<std::pair<int, int>> toUnlock;
  // Filled by the scene's sound bank and, for the next field, by its leaderboard watch; neither
  // goes through the event hub.
  std::vector<std::string> sounds;
  std::vector<std::pair<std::string, int64_t>> leaderboard;

  void OnChop() { ++chops; }
  void OnUseless() { ++useless; }
  void OnDeactivated() { ++deactivated; }
  void OnEnemyChange() { ++enemyChanges; }
  void OnAxeNotGood(bool v) { axeNotGood.push_back(v); }
  void OnNewEnemy(bool v) { newEnemy.push_back(v); }
  void OnToUnlock(int need, int kills) { toUnlock.emplace_back(need, kills); }
  int Count(const std::string& sound) const {
    int n = 0;
    // Each comparison adds 0 or 1.
    for (const auto& s : sounds) n += s == sound;
    return n;
  }
};

// Built on the first call and then shared by all enemies of all scenes in the process, which works
// because the controller is const.
inline std::shared_ptr<const engine::AnimatorController> EnemyAnimator() {
  static auto controller = [] {
    engine::AnimatorBuilder b("Enemy");
    b.Trigger("Hit").Trigger("Destroyed");
    b.State("Idle", 1.f, true);
    b.State("Hit", 0.2f);
    // No transition leaves this state, so a fallen enemy stays in it. The event comes at the end
    // of the one-second clip.
    b.State("Destroy", 1.f).Event(1.f, "Hide");
    b.Transition("Hit", "Idle").AtEnd();
    b.Transition(engine::AnimatorBuilder::AnyState, "Hit").OnTrigger("Hit");
    // Allowed from any state, so a deadly hit need not wait for the Hit clip to end.
    b.Transition(engine::AnimatorBuilder::AnyState, "Destroy").OnTrigger("Destroyed");
    return b.Build();
  }();
  return controller;
}

// The hero's swing: the hit at the middle, the end event at the end. The fast swings are flags only.
inline std::shared_ptr<const engine::AnimatorController> HeroAnimator() {
  static auto controller = [] {
    engine::AnimatorBuilder b("Hero");
    // No transition reads these flags, so setting them changes no clip or timing here; a test can
    // only read them back.
    b.Bool("FastChop").Bool("FastChop2").Bool("Chainsaw");
    b.State("Idle", 1.f, true);
    // Event times are fractions of the clip: at 0.3 s length the whoosh comes after 0.09 s, the
    // hit after 0.15 s and the end after 0.3 s. No transition leads into this state, so it has to
    // be played directly.
    b.State("Chop", 0.3f).Event(0.3f, "PlayWhooshSound").Event(0.5f, "Chop").Event(1.f, "ChoppingDone");
    b.Transition("Chop", "Idle").AtEnd();
    return b.Build();
  }();
  return controller;
}

// The shadows' swing: the hero's with the same hit and end.
inline std::shared_ptr<const engine::AnimatorController> ShadowAnimator() {
  static auto controller = [] {
    engine::AnimatorBuilder b("Shadow");
    // The only state and the default one, so a shadow has no idle to return to.
    b.State("Chop", 0.3f).Event(0.5f, "Chop").Event(1.f, "ChoppingDone").Default();
    return b.Build();
  }();
  return controller;
}

// Counts the times its object comes up.
struct OpenCounter : engine::Component {
  // Must point at a counter before the object is first enabled, as the hook writes through it
  // unchecked.
  int* opened = nullptr;
  void OnEnabled() override { ++*opened; }
};

class BattleScene {
 public:
  // The default list of specs has the same length. A longer list would give enemies with data but
  // no template.
  static constexpr int kEnemyTypes = 4;  // enemy ids 0..3 have templates

  // Takes one spec per enemy, four plain ones by default. Without withHero, the pointers to the
  // hero, its animator, its looks and the button stay null.
  explicit BattleScene(std::vector<EnemySpec> enemies = std::vector<EnemySpec>(4), bool withHero = false,
                       double frame = 1.0 / 60)
      : runner(engine, frame) {
    // Callbacks left in the hub by an earlier test would otherwise receive this scene's events.
    EventBroker::ResetForTests();
    {
      // Objects are created, wired and, where needed, disabled or hidden before this scope closes.
      // Moving a SetEnabled or SetActive call out of it could let hooks run on a half-built scene.
      engine::Engine::BuildScope scope(engine);
      auto* dataObject = engine.Create("DataManager");
      dataManager = dataObject->AddComponent<game::DataManager>();
      dataManager->SetEnabled(false);  // no start-up: the test sets the save and the content
      leaderboards.AddTo(engine);
      customize = engine.Create("CustomizeManager")->AddComponent<game::CustomizeManager>();
      sounds.AddTo(engine);
      auto* gameManager = engine.Create("GameManager");
      wallet = gameManager->AddComponent<game::WalletManager>();
      gameLoop = gameManager->AddComponent<game::GameManager>();
      BuildEnemyManager();
      if (withHero) BuildHero();
      // The free-boost panel, hidden until a test runs a boost.
      popups = engine.Create("PopupManager")->AddComponent<game::PopupManager>();
      auto* boostObject = engine.Create("UIBoost");
      boost = boostObject->AddComponent<game::UIBoost>();
      game::PopupManager::File(popups->uiBoost, boost);
      boostObject->SetActive(false);
      auto* softResetObject = engine.Create("SoftResetPopup");
      softResetPopup = softResetObject->AddComponent<game::UIPopupSoftReset>();
      // The counter sits on the popup's own object, so it counts each time that object is shown,
      // whoever shows it.
      softResetObject->AddComponent<OpenCounter>()->opened = &record.softResetPopups;
      softResetObject->SetActive(false);
      game::PopupManager::File(popups->softResetPopup, softResetPopup);
    }
    game::GameMasterData content;
    // The nested parts are optionals, so each must be created before it is filled or read;
    // settings() and content() later rely on this without a check.
    content.gameData.emplace();
    content.gameData->settings.emplace();
    content.gameData->enemies.emplace();
    content.gameData->enemiesStats.emplace();
    // Both lists grow in step, so the enemy with id i has its stats at index i.
    for (size_t i = 0; i < enemies.size(); ++i) {
      game::EnemyData e;
      e.id = int(i);
      e.enabled = enemies[i].enabled;
      content.gameData->enemies->push_back(e);
      content.gameData->enemiesStats->push_back(
          {enemies[i].hp, enemies[i].shield, enemies[i].reward, enemies[i].destroyToUnlockNext});
    }
    dataManager->gameData = std::move(content);
    // Points at the data manager's own copy, so it can only be set after the move above. Replacing
    // dataManager->gameData as a whole later changes what this pointer sees.
    game::InstalledContent::Current().content = &*dataManager->gameData;
    test_support::LeaderboardWatch::SignIn(*dataManager, *dataManager->gameData->gameData);
    // Both upgrades start at zero, so they are present in the save for code that looks them up.
    save().upgradeSaveData.emplace_back(game::UpgradeType::Fitness, 0, 0.0);
    save().upgradeSaveData.emplace_back(game::UpgradeType::Trading, 0, 0.0);
    save().persistentData.emplace();
    // The empty list means no progress with any enemy yet.
    save().persistentData->enemies.emplace();
    save().axeDamageV2 = 10;
    // Comes last, so events published while the scene was being built are not in the record.
    RegisterRecord();
  }

  // Runs while all members are still alive. record is declared after engine and so dies before it;
  // emptying the hub first keeps the engine's teardown from reporting into a dead record.
  ~BattleScene() {
    UnregisterRecord();
    game::InstalledContent::Current() = {};
  }

  game::SaveData& save() { return dataManager->data; }
  game::GameData& content() { return *dataManager->gameData->gameData; }
  game::SettingsData& settings() { return *content().settings; }
  // Needs an enemy on the stage, so call Start first.
  game::EnemyController& active() { return *enemies->ActiveEnemy(); }
  // Sets the amount outright and does not add to an earlier one.
  void SetBonus(game::BonusType type, int amount) { customize->bonusToAmountMap[type] = amount; }

  // Puts a free boost of `kind` on screen for 30 s; none without a modifier.
  void RunBoost(game::RewardType kind, std::optional<float> modifier) {
    if (modifier) boost->Setup(kind, game::MultiplierData{*modifier, 1, 30});
  }

  // Shows the first enemy of the current level, as the data's arrival does.
  void Start() { enemies->SetupEnemy(true); }

  // Hits the active enemy until it falls; returns the hits it took.
  int Kill(bool chainsaw = false) {
    // Held for the whole loop, so all hits go to the same enemy even if the manager changes its
    // active one.
    game::EnemyController& target = active();
    int hits = 0;
    // No frame runs between the hits. The limit ends the loop when hits do no damage; the enemy is
    // then still alive and the result is 10000.
    while (target.IsAlive() && hits < 10000) {
      target.MakeDamage(chainsaw);
      ++hits;
    }
    return hits;
  }
  // Kills and lets the next enemy come (0.3 s) and every coin land.
  void KillAndWait(bool chainsaw = false) {
    Kill(chainsaw);
    runner.StepSeconds(0.5);
  }

  // Declared before everything that uses it, so it is built first and destroyed last. The order of
  // the members from here to sounds matters.
  engine::Engine engine;
  engine::HeadlessRunner runner;
  engine::LogCapture log;
  Record record;
  // The callbacks write into record, so this watch and the sound bank are declared after it.
  test_support::LeaderboardWatch leaderboards{
      [this](const std::string& board, int64_t score) { record.leaderboard.emplace_back(board, score); }};
  test_support::SoundBank sounds{[this](std::string_view name, const engine::GameObject*) {
    // The name arrives as a view; the record stores its own string.
    record.sounds.emplace_back(name);
  }};
  // Plain pointers to components that belong to the engine; don't delete them, and don't use them
  // after their object is destroyed.
  game::DataManager* dataManager = nullptr;
  game::CustomizeManager* customize = nullptr;
  game::WalletManager* wallet = nullptr;
  game::GameManager* gameLoop = nullptr;
  game::EnemyManager* enemies = nullptr;
  game::EnemyHPController* healthBar = nullptr;
  game::PopupManager* popups = nullptr;
  game::UIBoost* boost = nullptr;
  game::UIPopupSoftReset* softResetPopup = nullptr;
  game::PlayerController* hero = nullptr;
  engine::Animator* heroAnimator = nullptr;
  game::PlayerManager* looks = nullptr;
  engine::GameObject* button = nullptr;
  int cauldronCalls = 0;

 private:
  // Builds the manager with its container, health bar and templates. No enemy exists yet: a
  // template is a name and a function that fits out the root object it is given.
  void BuildEnemyManager() {
    auto* managerObject = engine.Create("EnemyManager");
    auto* container = engine.Create("Enemies", managerObject);
    auto* bar = engine.Create("HealthBar", managerObject);
    healthBar = bar->AddComponent<game::EnemyHPController>();
    healthBar->progressBar = bar->AddComponent<engine::Image>();
    healthBar->progressText = bar->AddComponent<engine::Label>();
    enemies = managerObject->AddComponent<game::EnemyManager>();
    enemies->_enemyContainer = container;
    enemies->enemyHPController = healthBar;
    enemies->hitpointIndicatorTemplate = {"HitPoints", [](engine::GameObject& root) {
                                            auto* indicator = root.AddComponent<game::UIHitpointIndicator>();
                                            indicator->textHit = root.AddComponent<engine::Label>();
                                          }};
    for (int id = 0; id < kEnemyTypes; ++id) {
      game::EnemyInfo info;
      // The ids differ on purpose: 2 is the ghost and 1 the small one for chops, while 0 and 3 are
      // plain. A test picks the kind it needs by id.
      info.enemyType = id == 2 ? game::EnemyType::Ghost : game::EnemyType::DefaultEnemy;
      // Captures id by value, because the function is stored and called after the loop has ended.
      info.enemyController = {"Enemy" + std::to_string(id), [id](engine::GameObject& root) {
                                auto* animator = root.AddComponent<engine::Animator>();
                                animator->SetController(EnemyAnimator());
                                auto* enemy = root.AddComponent<game::EnemyController>();
                                // The builder links the components itself; the enemy gets the
                                // animator that was added to the same root.
                                enemy->animator = animator;
                                enemy->enemyTypeForChop = id == 1 ? game::EnemyTypeForChop::Small : game::EnemyTypeForChop::Base;
                                enemy->enemyTypeForFall = game::EnemyTypeForFall::Tree;
                              }};
      enemies->_enemyInfo.push_back(info);
    }
  }

  // Builds the hero with an axe, the looks and the two indicators, and a canvas with one button
  // for tests of touches on the interface.
  void BuildHero() {
    auto* heroObject = engine.Create("Hero");
    heroAnimator = heroObject->AddComponent<engine::Animator>();
    heroAnimator->SetController(HeroAnimator());
    hero = heroObject->AddComponent<game::PlayerController>();
    hero->_playerAnim = heroAnimator;
    auto* axeObject = engine.Create("Axe", heroObject);
    hero->axe = axeObject->AddComponent<engine::SpriteRenderer>();
    BuildLooks();
    hero->coinsIndicator = HiddenIndicator<game::UICoinsIndicator>("CoinsIndicator");
    hero->damageIndicator = HiddenIndicator<game::UIDamageIndicator>("DamageIndicator");

    // One button on the interface, in the middle of the screen.
    auto* canvasObject = engine.Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->transform().SetSize(engine.screenSize);
    button = engine.Create("Button", canvasObject);
    // Both anchors at the centre make the size absolute: the button covers 150 units to each side
    // and 100 up and down.
    button->transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button->transform().SetSize({300, 200});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
  }

  // Works for any indicator type with a progress image. The object is hidden only after it is
  // wired, so it is complete when the game first shows it.
  template <class Indicator>
  Indicator* HiddenIndicator(const char* name) {
    auto* object = engine.Create(name);
    auto* indicator = object->AddComponent<Indicator>();
    indicator->progress = object->AddComponent<engine::Image>();
    object->SetActive(false);
    return indicator;
  }

  // The hero's looks: three axe pictures and two shadows.
  void BuildLooks() {
    auto* managerObject = engine.Create("PlayerManager");
    looks = managerObject->AddComponent<game::PlayerManager>();
    // Three handles in a fixed order, so an axe index in a test maps to a known name: index 1 is
    // Axe1.
    for (const char* name : {"Axe0", "Axe1", "Axe2"}) looks->axes.push_back(engine.resources().LoadSprite(name));
    for (const char* name : {"Shadow0", "Shadow1"}) {
      auto* shadowObject = engine.Create(name, managerObject);
      auto* animator = shadowObject->AddComponent<engine::Animator>();
      animator->SetController(ShadowAnimator());
      auto* shadow = shadowObject->AddComponent<game::ShadowController>();
      shadow->animator = animator;
      shadow->axe = engine.Create("Axe", shadowObject)->AddComponent<engine::SpriteRenderer>();
      // Shadows start hidden; their place in the list follows the order of the names.
      shadowObject->SetActive(false);
      looks->shadows.push_back(shadow);
    }
  }

  using EB = EventBroker;
  // Connects hub events to the record's methods. The callbacks hold its address, so they must be
  // gone before it is destroyed.
  void RegisterRecord() {
    EB::RegisterEvent(EventManagerEnum::CHOP, EB::EventCallback<>::Of<&Record::OnChop>(&record));
    EB::RegisterEvent(EventManagerEnum::USELESS, EB::EventCallback<>::Of<&Record::OnUseless>(&record));
    EB::RegisterEvent(EventManagerEnum::ENEMY_CHANGE, EB::EventCallback<>::Of<&Record::OnEnemyChange>(&record));
    EB::RegisterEvent(EventManagerEnum::CHAINSAW_DEACTIVATED, EB::EventCallback<>::Of<&Record::OnDeactivated>(&record));
    // Events with arguments name their types twice, at the registration and in the callback, and
    // the two must agree with the method's parameters.
    EB::RegisterEvent<bool>(EventManagerEnum::AXE_NOT_GOOD, EB::EventCallback<bool>::Of<&Record::OnAxeNotGood>(&record));
    EB::RegisterEvent<bool>(EventManagerEnum::NEW_ENEMY, EB::EventCallback<bool>::Of<&Record::OnNewEnemy>(&record));
    EB::RegisterEvent<int, int>(EventManagerEnum::ENEMY_TO_UNLOCK,
                                EB::EventCallback<int, int>::Of<&Record::OnToUnlock>(&record));
  }
  // Empties the whole hub, not just the record's callbacks, so callbacks that a test registered
  // itself go as well.
  void UnregisterRecord() { EventBroker::ResetForTests(); }
};

}  // namespace battle
