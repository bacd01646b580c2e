// The hero's speech bubble in the game scene: after its wait it shows a line of the content with
// the line's voice, its tip over the hero's head, clear of the enemy panel, the health bar, the
// tutorial's own bubble, the offers on the left and every button, and it shrinks away when its time
// is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/installed_content.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/player/player_controller.hpp"
#include "game_scene_run.hpp"
#include "screen_box.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/hud/ui_ad_basic.hpp"
#include "ui/hud/ui_boost.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using scene_test::Box;
using scene_test::GameSceneRun;
using scene_test::ScreenBoxOf;

TEST(HeroBubbleScene, AfterItsWaitTheHeroSaysALineOverHisHeadClearOfTheRestAndItCloses) {
  GameSceneRun run;
  ASSERT_TRUE(run.started);
  engine::Engine& e = *run.engine;
  game::PlayerController& hero = *e.Find("Hero")->GetComponent<game::PlayerController>();
  GameObject& bubble = *hero.bubble;
  EXPECT_FALSE(bubble.activeSelf());
  // The tutorial's bubble is shown as its steps would show it, to be measured.
  game::TutorialController& tutorial = *game::TutorialManager::Instance->tutorialController;
  tutorial.ShowTutorial();
  tutorial.SetDescription("text", true);

  for (int frame = 0; frame < 60 * 40 && !bubble.activeSelf(); ++frame) run.runner->Step();
  ASSERT_TRUE(bubble.activeSelf());
  EXPECT_GE(hero.BubbleWaited(), hero.BubbleWait());
  run.runner->StepSeconds(0.5);  // it has popped in
  std::vector<std::string> voices;
  for (const platform::PostedSound& p : run.audio.posted)
    if (p.event.starts_with("VO_")) voices.push_back(p.event);
  const auto& lines = *game::InstalledContent::Settings().speaking;
  const auto said = std::find_if(lines.begin(), lines.end(), [&](const game::SpeakingData& l) {
    return game::InstalledContent::Translations().t(l.text) == hero.textBubble->text();
  });
  ASSERT_NE(said, lines.end()) << hero.textBubble->text();  // the first enemy has no lines of its own
  EXPECT_EQ(voices, std::vector<std::string>{"VO_" + std::to_string(said->id)});

  const Box body = ScreenBoxOf(e, bubble);
  const Box tip = ScreenBoxOf(e, *bubble.Find("HeroBubbleTip"));
  const Vector3 heroAt = hero.transform().position();
  const Vector2 centre = e.WorldToScreen(heroAt), top = e.WorldToScreen({heroAt.x, heroAt.y + 1.9f, 0});
  EXPECT_LT(tip.min.y, top.y) << "the tip reaches down to his head, in the top of his picture";
  EXPECT_GT(tip.min.y, (top.y + centre.y) / 2) << "and stays above his face";
  EXPECT_LT(std::abs((tip.min.x + tip.max.x) / 2 - top.x), 100.f) << "the tip is over his head";
  for (const char* other : {"EnemyPanel", "HealthBar", "TutorialBubble"}) {
    const GameObject* o = e.Find(other);
    ASSERT_NE(o, nullptr) << other;
    EXPECT_FALSE(body.Overlaps(ScreenBoxOf(e, *o))) << other;
    EXPECT_FALSE(tip.Overlaps(ScreenBoxOf(e, *o))) << other;
  }
  for (engine::Button* button : e.Find("Canvas")->GetComponentsInChildren<engine::Button>())
    EXPECT_FALSE(body.Overlaps(ScreenBoxOf(e, button->gameObject()))) << button->gameObject().name();

  run.runner->StepSeconds(hero._bubbleShowTime - 0.5 + 0.15);
  ASSERT_TRUE(bubble.activeSelf());
  EXPECT_LT(bubble.transform().localScale().x, 0.6f) << "shrinking";
  run.runner->StepSeconds(game::PlayerController::kBubbleCloseSeconds);
  EXPECT_FALSE(bubble.activeSelf());
}

// The coin teaser and the free boost come and go on the left while the hero talks: neither covers
// his bubble.
TEST(HeroBubbleScene, TheOffersOnTheLeftKeepClearOfTheBubble) {
  GameSceneRun run;
  ASSERT_TRUE(run.started);
  engine::Engine& e = *run.engine;
  game::PlayerController& hero = *e.Find("Hero")->GetComponent<game::PlayerController>();
  hero.bubble->SetActive(true);
  hero.textBubble->SetText("Timber!");
  run.save().hardAmount = 5;  // the teaser shows for a gem
  auto* teaser = e.Find("Canvas")->GetComponentInChildren<game::UIAdBasic>(true);
  auto* boost = e.Find("Canvas")->GetComponentInChildren<game::UIBoost>(true);
  ASSERT_TRUE(teaser && boost);
  game::RewardData coins;
  coins.amount = 150;
  teaser->Setup(coins, 20);
  boost->Setup(game::RewardType::Damage2x, game::MultiplierData{2, 1, 20});
  run.runner->StepSeconds(0.5);  // all three have popped in
  const Box bubble = ScreenBoxOf(e, *hero.bubble);
  for (const engine::Component* offer : std::initializer_list<const engine::Component*>{teaser, boost}) {
    ASSERT_TRUE(offer->gameObject().activeSelf()) << offer->gameObject().name();
    EXPECT_FALSE(bubble.Overlaps(ScreenBoxOf(e, offer->gameObject()))) << offer->gameObject().name();
    EXPECT_FALSE(ScreenBoxOf(e, *hero.bubble->Find("HeroBubbleTip")).Overlaps(ScreenBoxOf(e, offer->gameObject())))
        << offer->gameObject().name();
  }
}

}  // namespace
