// The sound bank: the buses following the save's flags, the music started once per bank, the
// ambience of each environment, the voice lines, and the kinds of enemy mapped to their events.
#include "gameplay/sound/sound_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/enemy/enemy_kinds.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet_customize_rig.hpp"

using namespace game;

namespace {

using Events = std::vector<std::string>;

// The rig hands the bank over disabled, so a test that needs it to listen for events or run its
// start enables it first. Direct calls such as PlaySpeech post even while it is disabled.
class SoundBankTest : public ::testing::Test {
 protected:
  SoundManager& bank() { return *rig.soundBank; }
  // The events posted since the last call, each checked to come from the bank's own object.
  Events Take() {
    // Emptying the record here means that each expectation covers only what was posted since the
    // previous call, in posting order.
    Events out;
    for (const auto& s : rig.sounds) {
      EXPECT_EQ(s.on, &bank().gameObject()) << s.event;
      out.push_back(s.event);
    }
    rig.sounds.clear();
    return out;
  }
  // Writing the flags posts nothing by itself; the bank reads them at the next DATA_LOADED or
  // SETTINGS_CHANGED.
  void Flags(bool sound, bool music) {
    rig.save().allowSound = sound;
    rig.save().allowMusic = music;
  }

  gameplay_test::GameRig rig;
};

TEST_F(SoundBankTest, BusesFollowTheFlagsAtEveryCheckAndTheMusicStartsOnce) {
  Flags(true, false);
  bank().SetEnabled(true);
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);  // before the bank's first frame
  EXPECT_EQ(Take(), (Events{"Resume_sfx_bus", "Mute_music_bus", "Play_music"}));
  rig.runner.Step();  // the bank starts: the music is playing already
  EXPECT_EQ(Take(), Events{});

  struct Case {
    bool sound, music;
    Events posted;
  };
  const Case cases[] = {
      {true, true, {"Resume_sfx_bus", "Resume_music_bus"}},
      {false, true, {"Mute_sfx_bus", "Resume_music_bus"}},
      {false, false, {"Mute_sfx_bus", "Mute_music_bus"}},
      {false, false, {"Mute_sfx_bus", "Mute_music_bus"}},  // posted again though nothing changed
  };
  // Both buses are posted on each change, effects before music, and Play_music does not come back
  // because the music has already started.
  for (const Case& c : cases) {
    Flags(c.sound, c.music);
    EventBroker::ExecuteEvent(EventManagerEnum::SETTINGS_CHANGED);
    EXPECT_EQ(Take(), c.posted) << c.sound << c.music;
  }

  bank().MuteAll();
  EXPECT_EQ(Take(), (Events{"Mute_sfx_bus", "Mute_music_bus"}));
  bank().SetEnabled(false);  // a disabled bank no longer listens
  EventBroker::ExecuteEvent(EventManagerEnum::SETTINGS_CHANGED);
  EXPECT_EQ(Take(), Events{});
}

TEST_F(SoundBankTest, AStartBeforeTheFirstCheckPlaysTheMusicIntoWhicheverBus) {
  Flags(false, false);
  bank().SetEnabled(true);
  rig.runner.Step();
  EXPECT_EQ(Take(), Events{"Play_music"});
  // The music was started by the first frame without any bus event, so this first check posts the
  // two buses and does not play it again.
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
  EXPECT_EQ(Take(), (Events{"Mute_sfx_bus", "Mute_music_bus"}));
}

TEST_F(SoundBankTest, AmbienceOfEachEnvironmentAndTheMap) {
  bank().PlayAmbienceMain();  // no game manager: the forest's
  EXPECT_EQ(Take(), Events{"Ambience_main"});
  GameManager* loop;
  {
    engine::Engine::BuildScope scope(rig.engine);
    loop = rig.engine.Create("GameManager")->AddComponent<GameManager>();
  }
  const std::pair<EnvironmentType, const char*> cases[] = {
      {EnvironmentType::forest, "Ambience_main"}, {EnvironmentType::tropic, "Ambience_sea"},
      {EnvironmentType::desert, "Ambience_desert"}, {EnvironmentType::snow, "Ambience_polar"},
      {EnvironmentType::empty, "Ambience_main"},
  };
  for (const auto& [environment, ambience] : cases) {
    // The environment is read at each call, so setting the field is enough and no event has to be
    // fired.
    loop->currentEnvironment = environment;
    bank().PlayAmbienceMain();
    EXPECT_EQ(Take(), Events{ambience}) << int(environment);
  }
  bank().PlayMapMusic();
  EXPECT_EQ(Take(), Events{"Ambience_map_layer"});
}

TEST_F(SoundBankTest, VoiceLinesByNumberFromOneOn) {
  // Numbers below one are dropped without a post. The smallest int is spelled as a subtraction
  // because 2147483648 does not fit an int, and a wider literal would leave the braced list
  // without a single element type.
  for (int id : {0, -1, -2147483647 - 1, 7, 12, 2147483647}) bank().PlaySpeech(id);
  EXPECT_EQ(Take(), (Events{"VO_7", "VO_12", "VO_2147483647"}));
}

TEST_F(SoundBankTest, PostsNothingWithoutABankOrAMiddlewareOrForNoEvent) {
  const engine::GameObject& on = bank().gameObject();
  SoundManager::Post(nullptr, on);
  using Slot = platform::ServiceSlot<platform::AudioMiddleware>;
  // The installed middleware is kept and put back before the bank is destroyed, so that the last
  // Post below is silent for want of a bank and not for want of a middleware.
  platform::AudioMiddleware* installed = Slot::get();
  Slot::set(nullptr);
  SoundManager::Post(&SoundManager::Coins, on);
  bank().PlaySpeech(3);
  Slot::set(installed);
  EXPECT_EQ(Take(), Events{});
  // The bank is gone after the next step, but rig.soundBank is not reset, so bank() must not be
  // used from here on. That is why the last check reads rig.sounds directly instead of calling
  // Take.
  rig.engine.Destroy(&bank().gameObject());
  rig.runner.Step();
  ASSERT_EQ(SoundManager::Instance.get(), nullptr);
  engine::GameObject* wallet;
  {
    engine::Engine::BuildScope scope(rig.engine);
    wallet = rig.engine.Create("Wallet");
  }
  SoundManager::Post(&SoundManager::Coins, *wallet);
  EXPECT_TRUE(rig.sounds.empty());
}

TEST_F(SoundBankTest, EveryKindOfEnemyPostsAnEventOfItsFamilyAndOthersNone) {
  const SoundManager& names = bank();
  for (int kind = 0; kind <= 15; ++kind) {
    // A Field is a pointer to a member of SoundManager, so the event name is read through the bank
    // with names.*hit. The null check has to be fatal, since reading through a null member pointer
    // is undefined.
    const SoundManager::Field hit = HitSoundFor(EnemyTypeForChop(kind));
    ASSERT_NE(hit, nullptr) << kind;
    EXPECT_EQ((names.*hit).name.substr(0, 8), "Axe_hit_") << kind;
    // The failed-hit sound shares the Axe_hit_ prefix and would pass the check above, so it is
    // ruled out by itself.
    EXPECT_NE(hit, &SoundManager::Axe_hit_fail_tree);
  }
  for (int kind = 0; kind <= 13; ++kind) {
    const SoundManager::Field fall = FallSoundFor(EnemyTypeForFall(kind));
    ASSERT_NE(fall, nullptr) << kind;
    EXPECT_EQ((names.*fall).name.substr(0, 5), "Fall_") << kind;
  }
  EXPECT_EQ(HitSoundFor(EnemyTypeForChop::Penguin), &SoundManager::Axe_hit_pinguin);
  EXPECT_EQ(FallSoundFor(EnemyTypeForFall::Tower), &SoundManager::Fall_cell_tower);
  // 16 and 14 are the first values past the two ranges walked above, and -1 lies just below them.
  for (int outside : {-1, 16, 1000}) EXPECT_EQ(HitSoundFor(EnemyTypeForChop(outside)), nullptr);
  for (int outside : {-1, 14}) EXPECT_EQ(FallSoundFor(EnemyTypeForFall(outside)), nullptr);
}

}  // namespace
