// The upgrade screen as built for the game scene: opening, tabs, panel texts, the purchase button
// and the damage-upgrade tutorial step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "upgrade_rig.hpp"

namespace upgrades_test {
namespace {

// Most of these tests open the real screen and step the engine, because clicks, animations and the
// tutorial pointer take frames to act.
class UpgradeScreen : public ::testing::Test {
 protected:
  // Copies the journal from a mark taken earlier with journal.size(). The mark must not lie beyond
  // the end, so it has to be taken again if the journal is ever cleared.
  std::vector<std::string> JournalSince(size_t from) const {
    return std::vector<std::string>(rig.journal.begin() + long(from), rig.journal.end());
  }
  UpgradeRig rig;
};

TEST_F(UpgradeScreen, OpensOnMinimumDamageWhicheverTabWasLeftOpen) {
  rig.Open();
  // The whole journal is compared, so an extra sound or event on opening fails as well. The switch
  // sound is there because opening selects a tab too.
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"UPGRADE_OPEN", "sound UI_upgrades_switch", "sound UI_upgrades_open"}));
  EXPECT_EQ(rig.popup->categoryNameText->text(), "Minimum damage");
  EXPECT_TRUE(rig.content(UpgradeType::MinDamage).activeSelf());

  ASSERT_TRUE(rig.runner.Click("Tab_Trading"));
  // A click is handled while the engine steps, so the panel has changed only after these frames.
  rig.runner.Step(2);
  EXPECT_EQ(rig.popup->categoryNameText->text(), "Trading");
  for (UpgradeType type : {UpgradeType::Fitness, UpgradeType::MinDamage, UpgradeType::MaxDamage, UpgradeType::Luck,
                           UpgradeType::Blacksmith, UpgradeType::Trading})
    EXPECT_EQ(rig.content(type).activeSelf(), type == UpgradeType::Trading) << int(type);

  // Marks the end of the journal, so the next comparison leaves out the entries of the opening and
  // the tab change.
  size_t mark = rig.journal.size();
  ASSERT_TRUE(rig.runner.Click("CloseButton"));
  rig.runner.StepSeconds(0.8);  // the click, then the close animation
  EXPECT_EQ(JournalSince(mark), (std::vector<std::string>{"sound UI_upgrades_close", "UPGRADE_CLOSE"}));
  EXPECT_FALSE(rig.popup->gameObject().activeSelf());

  // Trading was open when the screen closed; opening must go back to minimum damage and hide the
  // trading panel, or two panels would show at once.
  rig.Open();
  EXPECT_TRUE(rig.content(UpgradeType::MinDamage).activeSelf());
  EXPECT_FALSE(rig.content(UpgradeType::Trading).activeSelf());

  // A panel's forge button leads on to the forge.
  ASSERT_FALSE(rig.forge->gameObject().activeSelf());
  mark = rig.journal.size();
  ASSERT_TRUE(rig.runner.Click("GoToForgeButton"));
  rig.runner.StepSeconds(0.8);
  EXPECT_TRUE(rig.forge->gameObject().activeSelf());
  // The order matters: the upgrade screen has closed and said so before the forge starts.
  EXPECT_EQ(JournalSince(mark),
            (std::vector<std::string>{"sound UI_upgrades_close", "UPGRADE_CLOSE", "sound Animation_forge_start"}));
  EXPECT_FALSE(rig.popup->gameObject().activeSelf());
}

TEST_F(UpgradeScreen, PanelTextsOfAFreshSave) {
  // Set before Open because the panels write their texts when they are shown.
  rig.save().freeUpgrades = 2;
  rig.save().softResetTradingValue = 15;
  rig.Open();
  const UpgradeCategoryDetails& minDamage = rig.panel(UpgradeType::MinDamage);
  // The stored level is 0 and the panel shows one more. The spaces and size tags in these texts
  // are part of what is compared.
  EXPECT_EQ(minDamage.levelText->text(), "Lvl 1 ");
  EXPECT_EQ(minDamage.currentUpgradeValueText->text(), "5 <size=70%> dmg");
  // The panel shows the difference and not the new value: 10 - 5 gives +5.
  EXPECT_EQ(minDamage.nextUpgradeValueText->text(), "+5 <size=70%> dmg");
  EXPECT_EQ(minDamage.nextUpgradeCostText->text(), "10 <size=80%>");
  EXPECT_EQ(minDamage.freeUpgradeText->text(), "Free: 2");
  EXPECT_TRUE(minDamage.freeUpgradeButtonObject->activeSelf());

  rig.popup->ShowBlacksmith();  // the price falls from 82 to 68: shown as its size
  EXPECT_EQ(rig.panel(UpgradeType::Blacksmith).nextUpgradeValueText->text(), "- 14 <size=70%> coins");

  rig.popup->ShowTrading();
  // The bonus from the save stands beside the record's own value of 1; the two are not added up.
  EXPECT_EQ(rig.panel(UpgradeType::Trading).currentUpgradeValueText->text(), "1 <size=70%> %<size=100%> +15 <size=70%>%");

  // Changed while the screen is open; the luck panel reads the new count when its tab is shown and
  // hides both the button and its text.
  rig.save().freeUpgrades = 0;
  rig.popup->ShowLuck();
  EXPECT_FALSE(rig.panel(UpgradeType::Luck).freeUpgradeButtonObject->activeSelf());
  EXPECT_FALSE(rig.panel(UpgradeType::Luck).freeUpgradeText->gameObject().activeSelf());
}

TEST_F(UpgradeScreen, ThePurchaseButtonFollowsTheWallet) {
  // Enough for level 1 at 10 coins, but the 5 left over don't pay for level 2.
  rig.save().softAmount = 15;
  rig.Open();
  engine::Button& buy = *rig.panel(UpgradeType::MinDamage).upgradeButton;
  EXPECT_TRUE(buy.interactable);
  ASSERT_TRUE(rig.runner.Click("BuyUpgradeButton"));
  rig.runner.Step(2);
  EXPECT_EQ(rig.record(UpgradeType::MinDamage).level, 1);
  EXPECT_EQ(rig.save().softAmount, 5);
  EXPECT_FALSE(buy.interactable);  // level 2 costs 20
  EXPECT_EQ(rig.panel(UpgradeType::MinDamage).nextUpgradeCostText->text(), "20 <size=80%>");

  // 5 + 15 is exactly the price of 20, so the button must accept an equal amount. No tab is shown
  // again in between: the change in the wallet alone refreshes the open panel.
  rig.wallet->AddSoft(15);
  EXPECT_TRUE(buy.interactable);
  // A hidden panel does not follow the wallet.
  engine::Button& luck = *rig.panel(UpgradeType::Luck).upgradeButton;
  // Set by hand to a value the wallet contradicts: 21 coins would pay for luck's first level at
  // 10, so a panel that still listened would switch the button on.
  luck.interactable = false;
  rig.wallet->AddSoft(1);
  EXPECT_FALSE(luck.interactable);
}

// The step asks for three levels of each damage bound. The levels are set to 3 and 2, so a single
// purchase of the maximum completes it.
TEST_F(UpgradeScreen, TheTutorialStepEndsOnceWhenTheSixthDamageLevelIsBought) {
  rig.StartTutorialStep(2);
  rig.save().softAmount = 1000;
  rig.record(UpgradeType::MinDamage).level = 3;
  rig.record(UpgradeType::MaxDamage).level = 2;
  rig.Open();
  rig.runner.StepSeconds(0.6);
  EXPECT_EQ(rig.TutorialBoxText(), "Now raise your maximum damage.");
  // The minimum is done but its tab is the one open, so the pointer first leads to the maximum's
  // tab and moves on to the buy button once that tab is shown.
  EXPECT_TRUE(rig.PointsAt(rig.tutorial->UpgradeTab(UpgradeType::MaxDamage).get()));

  rig.popup->ShowMaxDamage();
  rig.runner.StepSeconds(0.6);
  EXPECT_TRUE(rig.PointsAt(&rig.panel(UpgradeType::MaxDamage).upgradeButton->gameObject()));

  rig.panel(UpgradeType::MaxDamage).OnUpgradeClick();
  rig.runner.StepSeconds(0.5);  // the screen closes itself
  EXPECT_FALSE(rig.popup->gameObject().activeSelf());
  // Comparing the whole list also catches a step that is recorded twice.
  EXPECT_EQ(rig.save().tutorialStep, std::vector<int32_t>{2});
  EXPECT_FALSE(rig.tutorialPanel().pointerUI->activeSelf());
}

// Closing early leaves the step unsaved, so the pointer has to lead the player back to the button
// that opens the screen.
TEST_F(UpgradeScreen, LeavingTheTutorialStepEarlyPointsAtTheSideButtonAgain) {
  rig.StartTutorialStep(2);
  rig.Open();
  EXPECT_EQ(rig.TutorialBoxText(), "Raise your minimum damage.");
  rig.popup->Close();
  rig.runner.StepSeconds(0.6);
  EXPECT_TRUE(rig.PointsAt(rig.upgradeSideButton));
  EXPECT_TRUE(rig.save().tutorialStep.empty());
}

// The step can't be completed when the object it points at is gone. It must then end and be saved,
// or the player would stay stuck behind the tutorial's limits.
TEST_F(UpgradeScreen, WithoutItsTabOrBuyButtonTheTutorialStepEndsAndTheScreenCloses) {
  struct Case {
    const char* what;
    int minDamageLevel;  // 3: the step points at the maximum tab, else at the minimum's buy button
  };
  for (const Case& c : {Case{"tab", 3}, Case{"buy button", 0}}) {
    SCOPED_TRACE(c.what);
    // A new capture in each round, so the message of the first can't satisfy the second.
    engine::LogCapture log;
    // The first round saved step 2 as done; it has to be removed before the step can run again.
    rig.save().tutorialStep.clear();
    rig.StartTutorialStep(2);
    rig.record(UpgradeType::MinDamage).level = c.minDamageLevel;
    // Destroys the very object this round's step will point at. The tab destroyed in the first
    // round stays gone in the second, which points at the minimum's button and doesn't need it.
    rig.engine.Destroy(c.minDamageLevel == 3 ? rig.tutorial->UpgradeTab(UpgradeType::MaxDamage).get()
                                             : rig.tutorial->UpgradeBuyButton(UpgradeType::MinDamage).get());
    rig.Open();
    rig.runner.StepSeconds(0.6);
    EXPECT_TRUE(log.Contains("is missing from the scene"));
    EXPECT_EQ(rig.save().tutorialStep, std::vector<int32_t>{2});
    // The step has ended by now; this further wait is for the screen to close.
    rig.runner.StepSeconds(0.5);
    EXPECT_FALSE(rig.popup->gameObject().activeSelf());
    EXPECT_FALSE(rig.tutorialPanel().pointerUI->activeSelf()) << "the ended step is not pointed at again";
  }
}

}  // namespace
}  // namespace upgrades_test
