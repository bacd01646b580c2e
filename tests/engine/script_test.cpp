// Scripts: what the reader refuses, and how a script's input reaches the widgets frame by frame.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/script.hpp"

namespace engine {
namespace {

TEST(ParseScript, ReadsEveryCommand) {
  ScriptError error;
  auto s = ParseScript(
      "# a comment\n\n"
      "wait 0.5\nframes 3\ntap 10 20\ntap 1 2 3\nclick Play Button\nkey enter\ntext Привет мир\n"
      "drag 0 0 0 500 1\nwheel -2\nscreenshot out.png\nquit\n",
      error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  using K = ScriptCommand::Kind;
  std::vector<K> kinds;
  for (auto& c : s->commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Tap, K::Tap, K::Click, K::Key, K::Text, K::Drag, K::Wheel,
                                   K::Screenshot, K::Quit}));
  // The optional third number of a tap is the finger; the tap before it leaves it out.
  EXPECT_EQ(s->commands[3].finger, 3);
  // The argument is the rest of the line, so a name may contain spaces.
  EXPECT_EQ(s->commands[4].text, "Play Button");
  EXPECT_EQ(s->commands[6].text, "Привет мир");
  EXPECT_EQ(s->commands[7].to, (Vector2{0, 500}));
  EXPECT_EQ(s->commands[10].line, 13);
}

// Each text must be refused as a whole, with the 1-based number of the faulty line and a message.
// The cases cover an unknown command, missing or surplus arguments, and numbers that are negative,
// not finite, fractional or too large.
TEST(ParseScript, RefusesFaultyLinesWithTheirNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"jump 1", 1},
      {"wait", 1},
      {"wait -1", 1},
      {"wait nan", 1},
      {"wait 1e9", 1},
      {"\nframes 2.5", 2},
      {"tap 1", 1},
      {"tap 1 2 3 4", 1},
      {"tap 1e30 2", 1},
      {"key f13", 1},
      {"click", 1},
      {"screenshot", 1},
      {"quit now", 1},
  };
  for (const Case& c : cases) {
    ScriptError error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty());
  }
  ScriptError error;
  // One character over the limit is enough for a refusal.
  EXPECT_FALSE(ParseScript(std::string(kMaxScriptLine + 1, 'x'), error));
  EXPECT_FALSE(ParseScript(std::string("wait 1\n\0", 8), error));
  EXPECT_EQ(error.line, 2);
}

// A canvas with a button, a text field and a toggle, each filling a third of the screen.
class ScriptedScreen : public testing::Test {
 protected:
  void SetUp() override {
    GameObject* root = engine.Create("Canvas");
    root->AddComponent<Canvas>();
    root->transform().SetSizeDelta(engine.screenSize);
    root->transform().SetLocalScale({0.01f, 0.01f, 1});
    button = Widget<Button>(root, "Play", 0);
    button->onClick.AddListener([this] { ++clicks; });
    field = Widget<InputField>(root, "Name", 1);
    // One frame runs before any script, so the widgets are no longer brand new when the first
    // command looks for them.
    engine.Step(1.0 / 60);
  }
  // Makes a widget that fills one horizontal band of the canvas. The anchors span the full width
  // and a third of the height, and a size delta of zero keeps the rectangle on them: third 1
  // reaches from 1/3 to 2/3.
  template <class T>
  T* Widget(GameObject* root, const char* name, int third) {
    GameObject* o = engine.Create(name, root);
    o->transform().SetAnchors({0, third / 3.f}, {1, (third + 1) / 3.f});
    o->transform().SetSizeDelta({0, 0});
    o->AddComponent<Image>();
    return o->AddComponent<T>();
  }
  // Plays the script to its end; gives the frames it took.
  int Play(std::string_view text, ScriptPlayer::Screenshot shot = {}) {
    ScriptError error;
    auto s = ParseScript(text, error);
    EXPECT_TRUE(s) << error.message;
    // Kept in the fixture, so a test can ask for failures() after Play has returned. Each Play
    // makes a new player, but the engine, its clock and the widgets carry on.
    player = std::make_unique<ScriptPlayer>(std::move(*s), engine, 1.0 / 60, std::move(shot));
    int frames = 0;
    // The limit ends the loop for a script that never finishes.
    for (; frames < 1000; ++frames) {
      player->BeforeFrame();
      // Checked between BeforeFrame and the step, so the turn in which the script ends or quits
      // runs no frame and is not counted.
      if (player->finished() || engine.app().quitRequested) break;
      engine.Step(1.0 / 60);
    }
    return frames;
  }

  Engine engine;
  Button* button = nullptr;
  InputField* field = nullptr;
  int clicks = 0;
  std::unique_ptr<ScriptPlayer> player;
};

// The click finds the button by object name; the tap goes by position and gives the field the
// focus, so the text lands there. Backspace then takes the last letter of "héllo".
TEST_F(ScriptedScreen, ClicksTapsAndTypesIntoTheWidgets) {
  Play("click Play\ntap 540 1000\ntext héllo\nkey backspace\nkey enter\n");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(field->text(), "héll");
  EXPECT_FALSE(field->focused);  // enter ends the editing
  EXPECT_EQ(player->failures(), 0);
}

// The sum is 30 + 10 + 1 = 41 frames.
TEST_F(ScriptedScreen, WaitsCountFixedFrames) {
  // Half a second at 60 frames a second, then 10 frames; a wait of 0 still lets a frame run.
  EXPECT_EQ(Play("wait 0.5\nframes 10\nwait 0\n"), 41);
  const double before = engine.clock().unscaledTime();
  Play("wait 1\n");
  // Sixty steps of 1/60 s add up with rounding, hence a tolerance and not an exact comparison.
  EXPECT_NEAR(engine.clock().unscaledTime() - before, 1.0, 1e-9);
}

// The screenshot function answers false for b.png. With the unknown button that makes two
// failures, and as both pictures were asked for, a failure does not end the script.
TEST_F(ScriptedScreen, MissingTargetsAndFailedScreenshotsCountAsFailures) {
  LogCapture log;
  std::vector<std::string> shots;
  Play("click Nobody\nscreenshot a.png\nscreenshot b.png\n", [&](const std::string& path) {
    shots.push_back(path);
    return path == "a.png";
  });
  EXPECT_EQ(player->failures(), 2);
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_TRUE(log.Contains("Nobody"));
  EXPECT_TRUE(log.Contains("b.png"));
}

TEST_F(ScriptedScreen, QuitEndsTheScriptAtOnce) {
  Play("quit\nclick Play\n");
  EXPECT_TRUE(engine.app().quitRequested);
  EXPECT_TRUE(player->finished());
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
