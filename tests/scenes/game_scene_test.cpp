// The game scene as the player gets it: taps, swings, kills and coins on the built-in content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/animator.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/player/player_controller.hpp"
#include "scenes/hero_builder.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "ui/hud/ui_notification_number_enemy.hpp"
#include "ui/hud/ui_side_buttons.hpp"
#include "ui/hud/ui_top_hud.hpp"
#include "ui/popups/popup_manager.hpp"
#include "game_scene_run.hpp"
#include "support/hit_number_ink.hpp"

namespace {

using scene_test::Fired;
using scene_test::GameSceneRun;

class GameScene : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.started) << "the start-up did not finish"; }
  GameSceneRun run;
};

TEST_F(GameScene, EveryContentEnemyHasATemplateWhoseFallHidesIt) {
  const auto& content = *game::DataManager::Instance->gameData->gameData->enemies;
  const auto& info = run.enemies()._enemyInfo;
  ASSERT_GE(info.size(), content.size());
  for (const game::EnemyData& data : content) {
    SCOPED_TRACE("enemy id " + std::to_string(data.id));
    const game::EnemyInfo& entry = info[size_t(data.id)];
    ASSERT_TRUE(entry.mapIcon);
    EXPECT_FALSE(entry.mapIcon->path.empty()) << entry.mapIcon->name << " has no picture";
    engine::GameObject* copy = run.engine->Instantiate(entry.enemyController);
    auto* enemy = copy->GetComponent<game::EnemyController>();
    ASSERT_TRUE(enemy && enemy->animator);
    enemy->animator->SetTrigger("Destroyed");
    run.runner->StepSeconds(0.6);
    EXPECT_FALSE(copy->activeSelf()) << "the fall's end event did not hide the enemy";
    run.engine->Destroy(copy);
  }
}

// Each tap over the enemy lands one hit: the swing's impact comes before the next tap at ten a
// second restarts it. A kill pays its reward in flying coins, credited only when they arrive.
TEST_F(GameScene, TapsOverTheEnemyHitAndAKillPaysCoinsOnArrival) {
  game::EnemyController* first = run.enemy();
  ASSERT_NE(first, nullptr);
  const double health = first->MaxHealth();
  const double hit = run.save().axeDamageV2;
  ASSERT_GT(hit, 0);
  const int hitsToKill = int((health + hit - 1) / hit);
  ASSERT_GT(hitsToKill, 1);

  run.TapFor(0.1 * (hitsToKill - 1), 0.1);
  EXPECT_EQ(Fired::chops, hitsToKill - 1);
  EXPECT_DOUBLE_EQ(first->CurrentHealth(), health - hit * (hitsToKill - 1));

  const double coins = run.save().softAmount;
  const double reward = run.enemies().AddTradingBonus(first->Reward());
  Fired::walletUpdates = Fired::softUpdates = 0;
  run.TapFor(0.1, 0.1);
  EXPECT_FALSE(first->IsAlive());
  EXPECT_EQ(run.save().softAmount, coins) << "coins credit on arrival, not at the kill";

  run.runner->StepSeconds(2.6);  // every coin has flown (at most 2 s after the last of them left)
  EXPECT_NEAR(run.save().softAmount, coins + reward, 1e-6);
  EXPECT_GE(Fired::softUpdates, 3);  // one per coin, 3 to 9 of them
  EXPECT_EQ(Fired::walletUpdates, Fired::softUpdates);
  ASSERT_NE(run.enemy(), nullptr);
  EXPECT_TRUE(run.enemy()->IsAlive()) << "the next enemy came";
}

// Ten taps a second leave separate numbers, none over the health bar above the enemy.
TEST_F(GameScene, FastTapsShowSeparateNumbersBelowTheHealthBar) {
  const auto worldRect = [](const engine::GameObject& o) {
    engine::Vector3 corners[4];
    o.transform().GetWorldCorners(corners);
    return engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  };
  const engine::GameObject* bar = run.engine->Find("HealthBar");
  ASSERT_NE(bar, nullptr);
  const engine::Rect barRect = worldRect(*bar);
  struct Shown {
    engine::Rect ink;
    bool opaque;
  };
  std::vector<Shown> shown;
  for (int tap = 0; tap < 30; ++tap) {
    run.TapEnemy();
    run.runner->Step(6);  // a tenth of a second
    shown.clear();
    for (const auto& indicator : run.enemies().HitpointIndicators())
      if (indicator && indicator->IsActive()) {
        const engine::Label& label = *indicator->textHit;
        shown.push_back({hit_numbers::InkAround(worldRect(label.gameObject()).center()), label.color.a >= 1});
        EXPECT_FALSE(hit_numbers::Overlap(shown.back().ink, barRect)) << "tap " << tap << ": " << shown.back().ink.y;
      }
  }
  ASSERT_GE(shown.size(), 6u);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      if (shown[i].opaque && shown[j].opaque) {
        EXPECT_FALSE(hit_numbers::Overlap(shown[i].ink, shown[j].ink)) << i << ", " << j;
      }
    }
}

// The side button opens its screen, filed in the popup registry, and the hero does not swing.
TEST_F(GameScene, ATapOnTheInterfaceDoesNotSwing) {
  const double health = run.enemy()->CurrentHealth();
  ASSERT_TRUE(run.runner->Click("UpgradeButton"));
  run.runner->StepSeconds(0.5);
  game::PopupManager* popups = game::PopupManager::Instance.get();
  ASSERT_TRUE(popups && popups->upgradePopup);
  EXPECT_TRUE(popups->upgradePopup->IsOpen());
  EXPECT_EQ(Fired::chops, 0);
  EXPECT_EQ(run.enemy()->CurrentHealth(), health);
  auto* hero = run.engine->Find("Hero")->GetComponent<engine::Animator>();
  EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The automatic swing runs from the start, at the interval the save's fitness gives.
TEST_F(GameScene, TheAutomaticSwingChopsAtItsInterval) {
  auto* hero = run.engine->Find("Hero")->GetComponent<game::PlayerController>();
  const double interval = hero->AutoChopTime();
  ASSERT_LT(interval, game::PlayerController::kAutoSwingCutOff);
  run.runner->StepSeconds(interval - 0.5);
  EXPECT_EQ(Fired::chops, 0);
  run.runner->StepSeconds(1);
  EXPECT_EQ(Fired::chops, 1);
  run.runner->StepSeconds(interval);
  EXPECT_EQ(Fired::chops, 2);
}

// Each five seconds of taps at ten a second step the streak up to a faster swing, which goes on
// by itself between taps; a pause ends the streak and the hero rests.
TEST_F(GameScene, ATappingStreakSwingsFasterOnItsOwn) {
  struct Step {
    int mode;
    const char* state;
    int hitsIn2400ms;  // the looping clip's rate
  };
  auto* player = run.engine->Find("Hero")->GetComponent<game::PlayerController>();
  auto* hero = run.engine->Find("Hero")->GetComponent<engine::Animator>();
  for (const Step& step : {Step{1, "FastChop", 10}, Step{2, "FastChop2", 15}}) {
    SCOPED_TRACE(step.state);
    run.TapFor(5.2, 0.1);
    ASSERT_EQ(player->ChopMode(), step.mode);
    run.runner->Step(2);
    // The next fast swing starts once the one under way ends.
    if (step.mode == 2) run.runner->StepSeconds(scenes::kFastChopClip.seconds);
    EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName(step.state));

    // Taps now only keep the streak alive; the swings come from the looping clip.
    const int before = Fired::chops;
    run.TapFor(2.4, 0.2);
    EXPECT_NEAR(Fired::chops - before, step.hitsIn2400ms, 1);
  }

  run.runner->StepSeconds(1);
  EXPECT_EQ(player->ChopMode(), 0);
  EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The first kill of a fresh game brings up the unlock counter, which stays with the kills still
// needed: the close asked for at the first rebuild, while it was hidden, is not kept for later.
TEST_F(GameScene, TheUnlockCounterStaysUpAfterTheFirstKill) {
  auto* side = run.engine->Find("SideButtons")->GetComponent<game::UISideButtons>();
  game::UINotificationNumberEnemy* counter = side->notificationEnemy.get();
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(counter->gameObject().activeSelf()) << "no kill yet";
  game::EnemyController* first = run.enemy();
  const int left = first->DestroyToUnlockNext() - 1;
  ASSERT_GT(left, 0);
  for (int taps = 0; first->IsAlive() && taps < 100; ++taps) run.TapFor(0.1, 0.1);
  ASSERT_FALSE(first->IsAlive());

  for (int frame = 0; frame < 90; ++frame) {
    run.runner->Step();
    ASSERT_TRUE(counter->gameObject().activeSelf()) << "gone " << frame << " frames after the kill";
  }
  EXPECT_EQ(counter->amount(), left);
  EXPECT_EQ(counter->textCut->text(), game::InstalledContent::Translations().t("enemy.unlock", left));
}

// A coin landing pops the coin counter up and lets it settle back to its own size.
TEST_F(GameScene, ALandingCoinBumpsTheCoinCounter) {
  auto* hud = run.engine->Find("TopHud")->GetComponent<game::UITopHud>();
  engine::Transform& counter = hud->animatorSoft->gameObject().transform();
  ASSERT_FLOAT_EQ(counter.localScale().x, 1);
  game::EventBroker::ExecuteEvent(game::EventManagerEnum::WALLET_UPDATE_SOFT);
  float largest = 1;
  for (int frame = 0; frame < 12; ++frame) {
    run.runner->Step();
    largest = std::max(largest, counter.localScale().x);
    EXPECT_EQ(counter.localScale().x, counter.localScale().y);
  }
  EXPECT_GT(largest, 1.1f);
  run.runner->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(counter.localScale().x, 1) << "back to its own size";
}

// While the upgrade screen opens, only its window grows: the dim backdrop covers the whole screen
// in every frame. The popup's protocol holds: open after the opening, hidden after the closing.
TEST_F(GameScene, TheUpgradeScreensBackdropCoversTheScreenWhileItOpens) {
  game::PopupManager* popups = game::PopupManager::Instance.get();
  ASSERT_TRUE(popups && popups->upgradePopup);
  engine::GameObject& root = popups->upgradePopup->gameObject();
  engine::Transform& window = root.Find("Window")->transform();
  engine::Vector3 screen[4], backdrop[4];
  root.transform().parent()->GetWorldCorners(screen);
  ASSERT_TRUE(run.runner->Click("UpgradeButton"));
  for (int frame = 0; frame < 3 && !root.activeSelf(); ++frame) run.runner->Step();  // the tap's release
  ASSERT_TRUE(root.activeSelf());
  float smallest = 1;
  for (int frame = 0; frame < 20; ++frame) {
    run.runner->Step();
    SCOPED_TRACE("frame " + std::to_string(frame));
    root.transform().GetWorldCorners(backdrop);
    for (int corner = 0; corner < 4; ++corner) {
      ASSERT_NEAR(backdrop[corner].x, screen[corner].x, 1e-4) << "corner " << corner;
      ASSERT_NEAR(backdrop[corner].y, screen[corner].y, 1e-4) << "corner " << corner;
    }
    smallest = std::min(smallest, window.localScale().x);
  }
  EXPECT_LT(smallest, 0.95f) << "the window grows in";
  EXPECT_FLOAT_EQ(window.localScale().x, 1);
  EXPECT_TRUE(popups->upgradePopup->_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  popups->upgradePopup->Close();
  run.runner->StepSeconds(0.4);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(popups->upgradePopup->IsOpen());
}

// The bank is part of the scene: the start sets both buses and starts the music once with the
// forest's ambience; a kill is heard from the enemy, a click on a side button from its screen.
TEST_F(GameScene, TheSoundBankPlaysTheStartAKillAndAClick) {
  auto count = [&](const std::string& event) {
    return std::count_if(run.audio.posted.begin(), run.audio.posted.end(),
                         [&](const platform::PostedSound& p) { return p.event == event; });
  };
  auto posted = [&](const std::string& event, const std::string& on) {
    return std::find(run.audio.posted.begin(), run.audio.posted.end(), platform::PostedSound{event, on}) !=
           run.audio.posted.end();
  };
  EXPECT_EQ(count("Play_music"), 1);
  EXPECT_TRUE(posted("Resume_sfx_bus", "SoundManager"));
  EXPECT_TRUE(posted("Resume_music_bus", "SoundManager"));
  EXPECT_TRUE(posted("Ambience_main", "SoundManager"));
  EXPECT_EQ(count("Ambience_cell_tower"), 0);

  game::EnemyController* first = run.enemy();
  ASSERT_NE(first, nullptr);
  const std::string enemy = first->gameObject().name();
  run.audio.posted.clear();
  for (int tap = 0; tap < 200 && first->IsAlive(); ++tap) run.TapFor(0.1, 0.1);
  ASSERT_FALSE(first->IsAlive());
  run.runner->StepSeconds(2.6);  // every coin has landed
  EXPECT_GE(count("Axe_whoosh"), 1);
  EXPECT_TRUE(posted("Fall_tree", enemy));
  EXPECT_GE(count("Axe_hit_base") + count("Axe_hit_small"), 1);
  EXPECT_GE(count("Coins_collect"), 3);
  EXPECT_GE(count("Coins"), 1);

  run.audio.posted.clear();
  ASSERT_TRUE(run.runner->Click("UpgradeButton"));
  run.runner->StepSeconds(0.5);
  EXPECT_TRUE(posted("UI_upgrades_open", "UpgradePopup"));
}

}  // namespace

// The quest entry opens at the built-in content's quest level with quest 1, which the kills count.
TEST_F(GameScene, TheQuestEntryAndTheFirstQuestComeWithTheSecondLevel) {
  auto* side = run.engine->Find("SideButtons")->GetComponent<game::UISideButtons>();
  engine::GameObject* entry = game::CustomizeManager::Instance->questsSidebarObject.get();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name(), "CustomizeButton");
  EXPECT_FALSE(entry->activeSelf()) << "a fresh player has no quests yet";
  EXPECT_EQ(run.save().questSaveData.questId, 0);

  run.save().level = 1;
  game::EventBroker::ExecuteEvent<bool>(game::EventManagerEnum::NEW_ENEMY, false);
  EXPECT_TRUE(entry->activeSelf());
  EXPECT_TRUE(side->notificationQuests->activeSelf());
  const game::QuestSaveData& quest = run.save().questSaveData;
  EXPECT_EQ(quest.questId, 1);
  EXPECT_GE(quest.goal, 25);
  EXPECT_LE(quest.goal, 60);

  game::EnemyController* first = run.enemy();
  for (int taps = 0; first->IsAlive() && taps < 100; ++taps) run.TapFor(0.1, 0.1);
  ASSERT_FALSE(first->IsAlive());
  EXPECT_EQ(quest.currentValue, 1);
}
