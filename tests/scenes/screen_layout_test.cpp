// Where the parts of a screen sit against each other once it is open: what a panel is meant to hide
// it hides, and what a frame is meant to hold it holds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "screens/customize/ui_popup_customize.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/hud/ui_notification_number_enemy.hpp"
#include "ui/hud/ui_side_buttons.hpp"
#include "ui/popups/popup_manager.hpp"
#include "game_scene_run.hpp"
#include "screen_box.hpp"

namespace {

using scene_test::Box;
using scene_test::GameSceneRun;
using scene_test::ScreenBoxOf;

bool Holds(const Box& outer, const Box& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

std::string Describe(const Box& b) {
  return "(" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + ")-(" + std::to_string(b.max.x) + ", " +
         std::to_string(b.max.y) + ")";
}

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.started) << "the start-up did not finish"; }
  engine::GameObject& Object(const std::string& name) {
    engine::GameObject* o = run.engine->Find(name);
    EXPECT_TRUE(o) << name;
    return *o;
  }
  Box BoxOf(const std::string& name) { return ScreenBoxOf(*run.engine, Object(name)); }
  GameSceneRun run;

  // A button whose caption sits above a second row: the caption keeps below the art's light strip
  // (the upper 30 of 96 units, where white text hardly shows), clear of the rows under it, and every
  // row stays on the button.
  void ExpectCaptionOffTheLightStrip(const char* buttonName, const char* captionName,
                                     std::initializer_list<const char*> rowsBelow) {
    SCOPED_TRACE(buttonName);
    const Box button = BoxOf(buttonName);
    const Box caption = BoxOf(captionName);
    const float stripBottom = button.max.y - (button.max.y - button.min.y) * 30 / 96;
    EXPECT_LE(caption.max.y, stripBottom) << "caption " << Describe(caption) << ", button " << Describe(button);
    EXPECT_TRUE(Holds(button, caption)) << "caption " << Describe(caption);
    for (const char* below : rowsBelow) {
      EXPECT_FALSE(caption.Overlaps(BoxOf(below))) << below << " " << Describe(BoxOf(below));
      EXPECT_TRUE(Holds(button, BoxOf(below))) << below << " " << Describe(BoxOf(below));
    }
  }
};

// The forge's buttons, its close button too, stay in place under a result; a part of one showing
// beside the panel would be a button that does not answer.
TEST_F(ScreenLayout, EachForgeResultPanelHidesTheForgeButtons) {
  ASSERT_TRUE(run.runner->Click("ForgeButton"));
  run.runner->Step(40);
  game::UIPopupForge& forge = *game::PopupManager::Instance->forgePopup.get();
  const struct {
    const char* panel;
    void (game::UIPopupForge::*show)();
    engine::Ref<engine::GameObject> game::UIPopupForge::*object;
  } results[] = {
      {"SuccessPanel", &game::UIPopupForge::ShowSuccessPopup, &game::UIPopupForge::successObject},
      {"FailurePanel", &game::UIPopupForge::ShowFailurePopup, &game::UIPopupForge::failureObject},
  };
  for (const auto& result : results) {
    SCOPED_TRACE(result.panel);
    (forge.*result.show)();
    run.runner->Step(40);  // the panel's opening has ended
    const Box panel = BoxOf(result.panel);
    for (const char* button : {"ForgePopupButton", "FreeLuckButton", "ForgeCloseButton"})
      EXPECT_TRUE(Holds(panel, BoxOf(button))) << button << " " << Describe(BoxOf(button)) << " shows beside the panel "
                                               << Describe(panel);
    (forge.*result.object)->SetActive(false);
  }
}

// Without the free luck beside it (the tutorial, no gem and no advertisement), the forge's button
// stands in the middle of the panel; with it, the two share the row.
TEST_F(ScreenLayout, TheForgeButtonAloneStandsInTheMiddle) {
  ASSERT_TRUE(run.runner->Click("ForgeButton"));
  run.runner->Step(40);
  engine::GameObject& free = *game::PopupManager::Instance->forgePopup->freeButton;
  const Box panel = BoxOf("ForgePopupPanel");
  const float middle = (panel.min.x + panel.max.x) / 2;
  free.SetActive(false);
  run.runner->Step(2);
  const Box alone = BoxOf("ForgePopupButton");
  EXPECT_NEAR((alone.min.x + alone.max.x) / 2, middle, 1) << Describe(alone) << " in " << Describe(panel);
  free.SetActive(true);
  run.runner->Step(2);
  const Box beside = BoxOf("ForgePopupButton");
  EXPECT_FALSE(beside.Overlaps(BoxOf("FreeLuckButton"))) << Describe(beside);
  EXPECT_NEAR((beside.min.x + BoxOf("FreeLuckButton").max.x) / 2, middle, 20) << "the pair is centred";
}

// Tutorial step 2 points at the maximum damage's tab and at the purchase buttons: the hand, all
// the way down its bob, covers no other tab or button.
TEST_F(ScreenLayout, TheTutorialsHandInTheUpgradeScreenCoversNoOtherButton) {
  ASSERT_TRUE(run.runner->Click("UpgradeButton"));
  run.runner->Step(40);
  game::TutorialController& tutorial = *game::TutorialManager::Instance->tutorialController;
  tutorial.ShowTutorial();
  for (const char* target : {"Tab_MaxDamage", "BuyUpgradeButton"}) {
    SCOPED_TRACE(target);
    tutorial.MovePointer(Object(target).transform().position());
    for (int frame = 0; frame < 60; frame += 5) {  // the bob's cycle
      run.runner->Step(5);
      const Box hand = BoxOf("TutorialHand");
      for (engine::Button* button : Object("UpgradePopup").GetComponentsInChildren<engine::Button>()) {
        const std::string& name = button->gameObject().name();
        if (name != target) {
          EXPECT_FALSE(hand.Overlaps(ScreenBoxOf(*run.engine, button->gameObject()))) << name;
        }
      }
    }
  }
}

// Tutorial step 3 puts its hint in the box at the top over the forge: the forge's title and close
// button stay in sight below it.
TEST_F(ScreenLayout, TheTutorialsBoxLeavesTheForgesTitleAndCloseButtonInSight) {
  ASSERT_TRUE(run.runner->Click("ForgeButton"));
  game::TutorialController& tutorial = *game::TutorialManager::Instance->tutorialController;
  tutorial.ShowTutorial();
  tutorial.UpdatePosition(game::TutorialPosition::Top);
  tutorial.SetDescription("Forge an axe!", false);
  run.runner->Step(40);
  const Box box = BoxOf("TutorialBox");
  for (const char* part : {"Title", "ForgeCloseButton"}) {
    const Box shown = ScreenBoxOf(*run.engine, *Object("ForgePopupPanel").Find(part));
    EXPECT_FALSE(box.Overlaps(shown)) << part << " " << Describe(shown) << " under " << Describe(box);
  }
}

// Both bought multipliers running and the unlock counter on show: the two bars keep clear of the
// counter, of each other and of the main screen's buttons and panels.
TEST_F(ScreenLayout, TheMultiplierBarsKeepClearOfTheUnlockCounterAndTheButtons) {
  game::SaveData& save = run.save();
  save.coinMultiplierCountdown = save.maxCoinMultiplierCountdown = 600;
  save.damageMultiplierCountdown = save.maxDamageMultiplierCountdown = 600;
  Object("SideButtons").GetComponent<game::UISideButtons>()->notificationEnemy->Setup(9);
  run.runner->Step(20);
  const Box coins = BoxOf("CoinsIndicator"), damage = BoxOf("DamageIndicator");
  EXPECT_FALSE(coins.Overlaps(damage)) << Describe(coins) << " " << Describe(damage);
  for (const char* other : {"EnemyUnlockCounter", "TopHud", "EnemyPanel"})
    for (const Box& bar : {coins, damage}) EXPECT_FALSE(bar.Overlaps(BoxOf(other))) << other << " " << Describe(bar);
  for (engine::Button* button : Object("Canvas").GetComponentsInChildren<engine::Button>())
    for (const Box& bar : {coins, damage})
      EXPECT_FALSE(bar.Overlaps(ScreenBoxOf(*run.engine, button->gameObject()))) << button->gameObject().name();
}

// A finished quest: its claim button lies inside the bubble's body (the upper 118 of the picture's
// 160 units; the tail below points at the body parts), clear of the progress bar.
TEST_F(ScreenLayout, TheQuestClaimButtonSitsInsideTheQuestBubble) {
  const auto& quests = *game::InstalledContent::Data()->quests;
  ASSERT_FALSE(quests.empty());
  run.save().level = game::InstalledContent::Settings().questsFeatureUnlock;
  run.save().questSaveData = {};
  run.save().questSaveData.questId = -1;
  run.save().questSaveData.finishedQuestId = quests.front().id;
  run.save().questSaveData.finished = true;
  game::CustomizeManager::Instance->currentQuest.emplace(quests.front().id);
  game::PopupManager::Show(game::PopupManager::Instance->customizePopup);
  run.runner->Step(40);

  engine::GameObject& claim = Object("QuestClaimButton");
  ASSERT_TRUE(claim.activeInHierarchy());
  const Box bubble = BoxOf("QuestInfo");
  const float height = bubble.max.y - bubble.min.y;
  const Box body{{bubble.min.x, bubble.max.y - height * 128 / 160}, {bubble.max.x, bubble.max.y - height * 10 / 160}};
  const Box button = ScreenBoxOf(*run.engine, claim);
  EXPECT_TRUE(Holds(body, button)) << "button " << Describe(button) << ", bubble body " << Describe(body);
  EXPECT_FALSE(button.Overlaps(BoxOf("Progress")));
}

// The settings' developer button hands out an item: its reward shows over the settings and takes
// the tap on its claim button.
TEST_F(ScreenLayout, AnItemFromTheSettingsIsShownAboveThem) {
  game::DataManager::Instance->gameData->gameData->settings->debug = true;
  game::PopupManager& popups = *game::PopupManager::Instance;
  ASSERT_TRUE(run.runner->Click("SettingsButton"));
  run.runner->Step(40);
  ASSERT_TRUE(run.runner->Click("DebugItemButton"));
  run.runner->Step(40);
  engine::GameObject& reward = popups.questRewardPopup.base()->gameObject();
  ASSERT_TRUE(reward.activeSelf());
  ASSERT_TRUE(run.runner->Click("ClaimButton"));
  run.runner->Step(60);
  EXPECT_FALSE(reward.activeSelf()) << "the claim's tap went to the settings under it";
  EXPECT_TRUE(popups.settingsPopup.base()->gameObject().activeSelf());
}

// The welcome-back screen's double button, over its doubled amount and its price.
TEST_F(ScreenLayout, TheDoubleCaptionKeepsOffTheButtonsLightStrip) {
  run.save().hardAmount = 5;  // the gem price shows
  game::PopupManager::Instance->welcomeBackPopup->Setup(123456, 3600, false);
  run.runner->Step(40);
  ExpectCaptionOffTheLightStrip("WelcomeBackDoubleButton", "DoubleCaption",
                                {"DoubleReward", "DoubleCoin", "DoubleIconSkip"});
}

// Both prices of the free luck (an advertisement or a gem) are held to the caption above them; the
// advertisement's, which shows to a player without gems, is brought out by hand beside the gem's.
TEST_F(ScreenLayout, TheForgeButtonsCaptionsKeepOffTheirLightStrip) {
  ASSERT_TRUE(run.runner->Click("ForgeButton"));
  run.runner->Step(40);
  game::PopupManager::Instance->forgePopup->freeIconAd->SetActive(true);
  ExpectCaptionOffTheLightStrip("ForgePopupButton", "ForgePopupButtonText", {"PriceCoin", "PriceText"});
  ExpectCaptionOffTheLightStrip("FreeLuckButton", "FreeLuckGain", {"FreeIconAd", "FreeIconSkip"});
}

}  // namespace
