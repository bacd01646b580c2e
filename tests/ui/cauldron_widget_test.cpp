// The cauldron widget of the main screen built as the game scene builds it, with the game loop that
// fills it: the fill or the translated "ready" in its label, the full look and its button, and the
// redraws on a filling kill, a reset and a change of language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "scenes/cauldron_popup_builder.hpp"
#include "scenes/cauldron_widget_builder.hpp"
#include "scenes/game_manager_builder.hpp"
#include "support/forgehud_rig.hpp"
#include "ui/hud/cauldron_controller.hpp"

using namespace game;

namespace {

class CauldronWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::GameManagerFields fields;
      fields.cauldron = widget = scenes::BuildCauldronWidget(rig.engine, rig.canvas);
      loop = scenes::BuildGameManager(rig.engine, nullptr, fields);
      scenes::BuildCauldronPopup(rig.engine, rig.sceneParts());
    }
    rig.dataManager->gameData->gameData->translations = TranslationTable{{"en", {{"ready", "Ready!"}}}};
    rig.dataManager->translations.Install(&*rig.dataManager->gameData->gameData->translations);
    InstalledContent::Current().translations = &rig.dataManager->translations;
  }

  std::string Label() const { return widget->textProgress->text(); }
  bool FullLook() const { return widget->fullIndicator->activeSelf() && widget->button->activeSelf(); }
  bool ScreenOpen() const { return rig.popups->cauldronPopup.base()->gameObject().activeSelf(); }

  forgehud_test::Rig rig;
  CauldronController* widget = nullptr;
  GameManager* loop = nullptr;
};

TEST_F(CauldronWidgetTest, ShowsTheFillBelowFullAndReadyWithItsButtonWhenFull) {
  struct Case {
    int fill;
    std::string label;
    bool full;
  };
  const std::vector<Case> cases{{0, "<bounce>0%</bounce>", false},
                                {99, "<bounce>99%</bounce>", false},
                                {100, "<bounce>Ready!</bounce>", true},
                                {0, "<bounce>0%</bounce>", false}};  // emptied again
  for (const Case& c : cases) {
    rig.save().cauldron = c.fill;
    widget->UpdateData();
    EXPECT_EQ(Label(), c.label) << c.fill;
    EXPECT_EQ(FullLook(), c.full) << c.fill;
    EXPECT_EQ(widget->fullIndicator->activeSelf(), c.full) << c.fill;
  }
}

TEST_F(CauldronWidgetTest, TheButtonOpensTheRewardsScreenOnlyWhenFull) {
  rig.save().cauldron = 100;
  widget->UpdateData();
  ASSERT_TRUE(rig.runner.Click("CauldronButton"));
  rig.runner.Step(2);
  EXPECT_TRUE(ScreenOpen());
  rig.popups->cauldronPopup.base()->Hide();
  // A full look left over from an earlier fill opens nothing.
  rig.save().cauldron = 99;
  widget->OnClick();
  EXPECT_FALSE(ScreenOpen());
}

TEST_F(CauldronWidgetTest, RedrawsOnAFillingKillAResetAndANewLanguage) {
  rig.settings().cauldronIncreasePerXKills = 1;
  rig.save().cauldron = 98;
  loop->AddCauldron();
  EXPECT_EQ(Label(), "<bounce>99%</bounce>");
  loop->AddCauldron();
  EXPECT_EQ(Label(), "<bounce>Ready!</bounce>");
  EXPECT_TRUE(FullLook());

  rig.dataManager->gameData->gameData->translations = TranslationTable{{"en", {{"ready", "Full!"}}}};
  rig.dataManager->translations.Install(&*rig.dataManager->gameData->gameData->translations);
  EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
  EXPECT_EQ(Label(), "<bounce>Full!</bounce>");

  rig.save().cauldron = 0;  // a reset's fresh save record
  EventBroker::ExecuteEvent(EventManagerEnum::RESET);
  EXPECT_EQ(Label(), "<bounce>0%</bounce>");
  EXPECT_FALSE(FullLook());
}

}  // namespace
