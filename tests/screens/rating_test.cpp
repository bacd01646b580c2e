// The rate prompt's three popups: the answers they keep in the save, the store page, and the one
// feedback post per popup, which keeps the form up until the request has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config.hpp"
#include "platform/http/recording_http_client.hpp"
#include "platform/links/recording_link_opener.hpp"
#include "platform/service_slot.hpp"
#include "scenes/rating_popups_builder.hpp"
#include "screens/rating/ui_popup_enjoying_game.hpp"
#include "screens/rating/ui_popup_feedback.hpp"
#include "screens/rating/ui_popup_rate.hpp"
#include "support/screen_fixture.hpp"

using namespace game;

namespace {

const std::string kPlayer = "0F8FAD5B-D9CB-469F-A165-70867728950E";

int popupCloses = 0;
void CountPopupClose() { ++popupCloses; }

class RatingTest : public ::testing::Test, public test_support::ScreenFixture {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildEnjoyingGamePopup(rig.engine, rig.sceneParts());
      scenes::BuildRatePopup(rig.engine, rig.sceneParts());
      scenes::BuildFeedbackPopup(rig.engine, rig.sceneParts());
    }
    question = rig.popups->enjoyingGamePopup.get();
    rate = rig.popups->ratePopup.get();
    feedback = rig.popups->feedbackPopup.get();
    rig.save().userId = kPlayer;
    Config::SetBackendUrl("https://backend.test/r5");
    popupCloses = 0;
    EventBroker::RegisterEvent(EventManagerEnum::POPUP_CLOSE, EventBroker::EventCallback<>::Of<&CountPopupClose>());
  }
  void TearDown() override { Config::backend_url = savedBackend; }

  // The feedback form as the question's no brings it up, with `text` typed into its field.
  void AnswerNoAndType(const std::string& text) {
    question->Show();
    rig.runner.Step(10);
    Press("EnjoyingGameNoButton");
    rig.runner.Step(10);
    Press("FeedbackField");
    if (!text.empty()) rig.runner.TypeText(text);
    rig.runner.Step();
  }
  bool Up(const UIPopup* popup) const { return popup->gameObject().activeSelf(); }

  platform::RecordingHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot{http};
  platform::RecordingLinkOpener links;
  platform::ServiceSlot<platform::LinkOpener>::Scope linkSlot{links};
  UIPopupEnjoyingGame* question = nullptr;
  UIPopupRate* rate = nullptr;
  UIPopupFeedback* feedback = nullptr;

 private:
  std::string savedBackend = Config::backend_url;
};

TEST_F(RatingTest, YesKeepsTheAnswerAndLeadsToTheRatePopup) {
  question->Show();
  rig.runner.Step(10);
  Press("EnjoyingGameYesButton");
  EXPECT_EQ(rig.save().rateLikeGame, 1);
  EXPECT_FALSE(Up(question));
  EXPECT_TRUE(Up(rate));
  EXPECT_TRUE(rate->IsOpen());
  EXPECT_FALSE(Up(feedback));
  EXPECT_EQ(popupCloses, 1);
}

// The store page opens whatever the platform then makes of the link; the answer is kept for good.
TEST_F(RatingTest, RateButtonKeepsThePositiveAnswerOpensTheStorePageAndCloses) {
  Config::android_market_id = "net.choptap.test";
  rate->Show();
  rig.runner.Step(10);
  Press("RateButton");
  EXPECT_TRUE(rig.save().ratePositive);
  EXPECT_EQ(links.opened, std::vector<std::string>{"market://details?id=net.choptap.test"});
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Up(rate));
  EXPECT_TRUE(http.calls().empty());
}

// The form comes up as the question's second page: none of the popup protocol's opening runs.
TEST_F(RatingTest, NoKeepsTheAnswerAndBringsUpTheFeedbackFormWithoutItsOpening) {
  question->Show();
  rig.runner.Step(10);
  rig.sounds.clear();
  Press("EnjoyingGameNoButton");
  EXPECT_EQ(rig.save().rateLikeGame, 2);
  EXPECT_FALSE(Up(question));
  EXPECT_TRUE(Up(feedback));
  EXPECT_FALSE(feedback->IsOpen());
  EXPECT_TRUE(rig.sounds.empty());
  EXPECT_FALSE(Up(rate));
}

// How the feedback request ends: an answer, an error answer, a failure, or the time-out.
enum class End { Answer, ErrorAnswer, Failure, TimeOut };
class FeedbackSendTest : public RatingTest, public ::testing::WithParamInterface<End> {};
std::string EndName(const ::testing::TestParamInfo<End>& info) {
  constexpr const char* kNames[] = {"Answer", "ErrorAnswer", "Failure", "TimeOut"};
  return kNames[int(info.param)];
}

// Whatever the request's end, the form stays up while it runs and hides once it has ended; taps on
// send before and after post nothing more, also once the form is brought up again.
TEST_P(FeedbackSendTest, PostsTheTextOnceAndHidesOnlyOnceTheRequestHasEnded) {
  AnswerNoAndType("Más hachas, please & thanks");
  ASSERT_TRUE(rig.runner.Click("FeedbackSendButton"));
  ASSERT_TRUE(rig.runner.Click("FeedbackSendButton"));  // a second tap in the same moment
  rig.runner.Step(3);
  Press("FeedbackSendButton");
  ASSERT_EQ(http.calls().size(), 1u);
  const auto& call = http.calls()[0];
  EXPECT_EQ(call.method, platform::HttpMethod::Post);
  EXPECT_EQ(call.url, Config::GetFeedbackURL(kPlayer));
  ASSERT_EQ(call.fields.size(), 1u);
  EXPECT_EQ(call.fields[0].name, "feedback");
  EXPECT_EQ(call.fields[0].value, "Más hachas, please & thanks");
  EXPECT_EQ(call.timeoutSeconds, Config::feedback_timeout_seconds);

  rig.runner.StepSeconds(1);
  EXPECT_TRUE(Up(feedback)) << "still waiting for the request";
  const int closesBefore = popupCloses;
  switch (GetParam()) {
    case End::Answer: http.Respond(0, 200, "ok"); break;
    case End::ErrorAnswer: http.Respond(0, 500, "oops"); break;
    case End::Failure: http.Fail(0, "Couldn't connect to server"); break;
    case End::TimeOut: http.Fail(0, "Timeout was reached"); break;
  }
  rig.runner.Step(2);
  EXPECT_FALSE(Up(feedback));
  EXPECT_EQ(popupCloses, closesBefore + 1);

  AnswerNoAndType("again");
  Press("FeedbackSendButton");
  EXPECT_EQ(http.calls().size(), 1u) << "this popup object has sent already";
  EXPECT_TRUE(Up(feedback));
}
INSTANTIATE_TEST_SUITE_P(Ends, FeedbackSendTest,
                         ::testing::Values(End::Answer, End::ErrorAnswer, End::Failure, End::TimeOut),
                         EndName);

TEST_F(RatingTest, AnEmptyTextIsPostedAsAnEmptyField) {
  AnswerNoAndType("");
  Press("FeedbackSendButton");
  ASSERT_EQ(http.calls().size(), 1u);
  ASSERT_EQ(http.calls()[0].fields.size(), 1u);
  EXPECT_EQ(http.calls()[0].fields[0].value, "");
}

// What a player types reads as typed: tags style nothing and do not vanish, on screen or in the post.
TEST_F(RatingTest, TypedTagsShowAndArePostedAsTyped) {
  const std::string typed = "<b>Bold</b> <color=#FF0000>red";
  AnswerNoAndType(typed);
  EXPECT_EQ(feedback->inputField->textComponent->GetParsedText(), typed);
  Press("FeedbackSendButton");
  ASSERT_EQ(http.calls().size(), 1u);
  EXPECT_EQ(http.calls()[0].fields.at(0).value, typed);
}

// Without a backend the request fails at once, and the form goes as after any failure.
TEST_F(RatingTest, WithoutABackendTheFormHidesAtOnce) {
  Config::SetBackendUrl("");
  AnswerNoAndType("hello");
  Press("FeedbackSendButton");
  EXPECT_FALSE(Up(feedback));
  EXPECT_TRUE(feedback->sent());
}

// The cross leaves either popup without an answer being kept beyond the question's.
TEST_F(RatingTest, CloseButtonsLeaveWithoutRatingOrSending) {
  rate->Show();
  rig.runner.Step(10);
  Press("RateCloseButton");
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Up(rate));
  EXPECT_FALSE(rig.save().ratePositive);
  EXPECT_TRUE(links.opened.empty());

  AnswerNoAndType("never mind");
  Press("FeedbackCloseButton");
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Up(feedback));
  EXPECT_TRUE(http.calls().empty());
}

}  // namespace
