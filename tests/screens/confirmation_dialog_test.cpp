// The yes-or-no dialog built as the game scene builds it: each answer runs its callback once and
// closes the dialog through its animation, presses after the answer do nothing, and a second Setup
// replaces the question.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenes/confirmation_dialog_builder.hpp"
#include "screens/confirmation/ui_popup_confirmation_dialog.hpp"
#include "support/screen_fixture.hpp"

using namespace game;

namespace {

class ConfirmationDialogTest : public ::testing::Test, public test_support::ScreenFixture {
 protected:
  void SetUp() override {
    engine::Engine::BuildScope scope(rig.engine);
    scenes::BuildConfirmationDialog(rig.engine, rig.sceneParts());
    dialog = rig.popups->confirmationDialogPopup.get();
    ASSERT_TRUE(dialog);
  }

  std::function<void()> Records(const std::string& answer) {
    return [this, answer] { answers.push_back(answer); };
  }
  void Ask(const std::string& title, std::function<void()> onYes, std::function<void()> onNo) {
    dialog->Setup(title, title + " description", std::move(onYes), std::move(onNo), "yes", "no");
    LetOpen();
  }
  bool Open() const { return dialog->gameObject().activeSelf(); }

  UIPopupConfirmationDialog* dialog = nullptr;
  std::vector<std::string> answers;
};

TEST_F(ConfirmationDialogTest, SetupShowsItsTextsAsGiven) {
  dialog->Setup("Soft reset?", "You start over {0}", {}, {}, "yes", "no");
  EXPECT_TRUE(Open());
  EXPECT_EQ(dialog->titleText->text(), "Soft reset?");
  EXPECT_EQ(dialog->descriptionText->text(), "You start over {0}");  // nothing is translated or formatted
  EXPECT_EQ(dialog->yesButtonText->text(), "yes");
  EXPECT_EQ(dialog->noButtonText->text(), "no");
}

// The questions are about losing progress: the safe answer looks safe (the green of a go-ahead) and
// the one that loses it wears the warning orange.
TEST_F(ConfirmationDialogTest, TheSafeAnswerLooksSafe) {
  Ask("Start over?", {}, {});
  const auto art = [this](const char* button) {
    const engine::GameObject* o = rig.engine.Find(button);
    const engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string();
  };
  EXPECT_EQ(art("ConfirmationNoButton"), "Images/UI/button_green");
  EXPECT_EQ(art("ConfirmationYesButton"), "Images/UI/button_orange");
}

// Each answer, with and without its callback: the callback once, then the close animation; a press
// of either button while it closes (a double tap) does nothing more.
TEST_F(ConfirmationDialogTest, EachAnswerRunsOnceAndClosesTheDialog) {
  struct Case {
    const char* button;
    bool withCallbacks;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"ConfirmationYesButton", true, {"yes"}},
      {"ConfirmationNoButton", true, {"no"}},
      {"ConfirmationYesButton", false, {}},
      {"ConfirmationNoButton", false, {}},  // set up without onNo: no only closes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.withCallbacks ? " with callbacks" : " without"));
    answers.clear();
    Ask("Question", c.withCallbacks ? Records("yes") : nullptr, c.withCallbacks ? Records("no") : nullptr);
    ASSERT_TRUE(Open());
    Press(c.button);
    EXPECT_EQ(answers, c.expected);
    EXPECT_TRUE(Open()) << "the close animation plays";
    Press("ConfirmationYesButton");
    Press("ConfirmationNoButton");
    EXPECT_EQ(answers, c.expected);
    rig.runner.StepSeconds(0.5);
    EXPECT_FALSE(Open());
    dialog->OnYesClick();  // no press reaches a closed dialog's stored callbacks either
    EXPECT_EQ(answers, c.expected);
  }
}

TEST_F(ConfirmationDialogTest, ASecondSetupReplacesTheQuestionAndTakesItsOwnAnswer) {
  Ask("First", Records("first yes"), Records("first no"));
  Ask("Second", Records("second yes"), nullptr);
  EXPECT_EQ(dialog->titleText->text(), "Second");
  Press("ConfirmationNoButton");  // the second question has no onNo: the first one's is gone
  EXPECT_TRUE(answers.empty());
  rig.runner.StepSeconds(0.5);
  ASSERT_FALSE(Open());

  // Asked again after an answer: the new question is answered once more.
  Ask("Third", Records("third yes"), nullptr);
  Press("ConfirmationYesButton");
  Press("ConfirmationYesButton");
  EXPECT_EQ(answers, std::vector<std::string>{"third yes"});
}

// A yes that asks the next question: the callback runs to its end although that Setup replaces it
// (under the address sanitizer, a callback destroyed while it runs fails here).
TEST_F(ConfirmationDialogTest, AYesThatAsksAgainRunsToItsEnd) {
  std::string seen;
  Ask("First",
      [this, &seen, mine = std::string("the first question's own long enough text")] {
        dialog->Setup("Next", "", Records("next yes"), nullptr, "yes", "no");
        seen = mine;
      },
      nullptr);
  dialog->OnYesClick();
  EXPECT_EQ(seen, "the first question's own long enough text");
  EXPECT_EQ(dialog->titleText->text(), "Next");
}

}  // namespace
