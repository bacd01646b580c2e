// The soft-reset screen built as the game scene builds it: the bonus now and after the reset, and
// the restart button allowed only from the trading level the content names.
#include <gtest/gtest.h>

#include <string>

#include "data/save/upgrade_type.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "scenes/soft_reset_popup_builder.hpp"
#include "screens/soft_reset/ui_popup_soft_reset.hpp"
#include "support/screen_fixture.hpp"

using namespace game;

namespace {

class SoftResetScreenTest : public ::testing::Test, public test_support::ScreenFixture {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildSoftResetPopup(rig.engine, rig.sceneParts());
    }
    screen = rig.popups->softResetPopup.get();
    ASSERT_TRUE(screen);
    rig.dataManager->gameData->gameData->translations =
        TranslationTable{{"en",
                          {{"soft_reset.current_bonus_x", "now +{0}%"},
                           {"soft_reset.new_bonus_x", "after +{0}%"},
                           {"settings.soft_reset.disabled_button", "needs level {0}"}}}};
    rig.dataManager->translations.Install(&*rig.dataManager->gameData->gameData->translations);
    InstalledContent::Current().translations = &rig.dataManager->translations;
    rig.settings().softResetEnabledAfterTradeLevel = 10;
  }

  void Open(int tradingLevel, double tradingValue, double bonus) {
    rig.save().upgradeSaveData = {UpgradeSaveData(UpgradeType::Trading, tradingLevel, tradingValue)};
    rig.save().softResetTradingValue = bonus;
    Show(*screen);
  }

  UIPopupSoftReset* screen = nullptr;
};

TEST_F(SoftResetScreenTest, ShowsTheBonusNowAndAfterTheReset) {
  Open(10, 15, 20);
  EXPECT_EQ(screen->softResetCurrentBonusText->GetParsedText(), "now +20%");
  EXPECT_EQ(screen->softResetNewBonusText->GetParsedText(), "after +35%");
}

// The trading level counts from 1 for the player: stored level 9 is level 10, not above the
// setting 10, so the button waits and the line asks for level 11.
TEST_F(SoftResetScreenTest, TheRestartButtonWorksFromTheTradingLevelTheContentNames) {
  struct Case {
    int storedLevel;
    bool allowed;
  };
  for (const Case c : {Case{0, false}, Case{9, false}, Case{10, true}, Case{25, true}}) {
    SCOPED_TRACE(c.storedLevel);
    Open(c.storedLevel, 1, 0);
    EXPECT_EQ(GameManager::CanSoftReset(), c.allowed);
    EXPECT_EQ(screen->restartButton->interactable, c.allowed);
    EXPECT_EQ(screen->tradingLevelText->gameObject().activeInHierarchy(), !c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(screen->tradingLevelText->text(), "needs level 11");
    }
    screen->Hide();
  }
}

TEST_F(SoftResetScreenTest, NoSoftResetWithoutATradingRecord) {
  rig.save().upgradeSaveData.clear();
  EXPECT_FALSE(GameManager::CanSoftReset());
}

}  // namespace
