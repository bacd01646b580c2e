// The window's events as the engine's input: coordinates flipped to a lower-left origin, fingers
// numbered from 0, the mouse copies of touches left out; and the window's own events as the app notices,
// pumped from the window's queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/sdl/window_input.hpp"
#include "engine/sdl/window_life.hpp"

namespace engine::sdl {
namespace {

// Feeds hand-built SDL events to a WindowInput and reads back what the engine's input reports for
// the frame. No real window is opened, so the sizes passed to the constructor alone set the
// coordinate scaling. The engine is declared before the input because members are built in that
// order and the input is constructed from it.
class WindowEvents : public testing::Test {
 protected:
  Engine engine;
  // The window draws at half the engine's screen size, so its coordinates are doubled.
  WindowInput input{engine, 540, 960};

  // Ends the window input's frame before the engine's input begins its own, then returns a copy of
  // the events handled since the previous call.
  std::vector<InputEvent> Frame() {
    input.EndFrame();
    engine.input().BeginFrame();
    return engine.input().frameEvents();
  }
  // Fills the button member of the event union, so it suits button presses and releases; the
  // default device 0 stands for a real mouse.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
};

TEST_F(WindowEvents, MouseAndFingersReachTheEngineInScreenPixels) {
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240));
  // Four events go in and three come out: without this filter one touch would count as two
  // presses.
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));  // a touch's mouse copy
  input.Handle(Finger(SDL_FINGERDOWN, 1234, 0.25f, 0.75f));
  input.Handle(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));
  auto events = Frame();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].pointer, -1);
  // x is 270 * 2 = 540; y is flipped before doubling, (960 - 240) * 2 = 1440.
  EXPECT_EQ(events[0].position, (Vector2{540, 1440}));
  EXPECT_EQ(events[1].pointer, 0);
  // Fractions scale straight to the 1080 by 1920 screen: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 =
  // 480.
  EXPECT_EQ(events[1].position, (Vector2{270, 480}));
  EXPECT_EQ(events[2].pointer, 1);
  EXPECT_TRUE(engine.input().touchSupported);

  // A lifted finger frees its number for the next touch.
  input.Handle(Finger(SDL_FINGERUP, 1234, 0.25f, 0.75f));
  // Takes the release out, so that the next frame holds just the new press.
  Frame();
  input.Handle(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));
  events = Frame();
  ASSERT_EQ(events.size(), 1u);
  // Finger 99 is still down and keeps number 1, so the new finger gets the freed 0.
  EXPECT_EQ(events[0].pointer, 0);
}

TEST_F(WindowEvents, KeysAndTextGoToTheInput) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  input.Handle(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "ж");
  input.Handle(text);
  const auto events = Frame();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, Key::Backspace);
  EXPECT_EQ(events[1].text, "ж");
  EXPECT_EQ(KeyFromSdl(SDLK_KP_ENTER), Key::Enter);
  EXPECT_EQ(KeyFromSdl(SDLK_F5), Key::Other);
}

TEST_F(WindowEvents, RemembersTheWidgetHeldDown) {
  GameObject* root = engine.Create("Canvas");
  root->AddComponent<Canvas>();
  root->transform().SetSizeDelta(engine.screenSize);
  root->transform().SetLocalScale({0.01f, 0.01f, 1});
  GameObject* o = engine.Create("Button", root);
  // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
  // the press at (100, 100) lands on it.
  o->transform().SetAnchors({0, 0}, {1, 1});
  o->transform().SetSizeDelta({0, 0});
  o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  engine.Step(1.0 / 60);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  // The held widget is known as soon as the press is handled, without a frame in between.
  EXPECT_EQ(input.pressed(), button);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
  EXPECT_EQ(input.pressed(), nullptr);
}

// Writes down the app notices it gets.
class Notices : public Component {
 public:
  std::vector<std::string> seen;

 protected:
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

TEST(WindowLife, MinimiseAndRestoreAreThePauseNoticesAndClosingQuits) {
  Engine engine;
  auto* notices = engine.Create("Manager")->AddComponent<Notices>();
  engine.Step(1.0 / 60);
  WindowLife life(engine);
  auto window = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // An event that isn't the window's own is refused, which leaves it for the input.
  EXPECT_FALSE(life.Handle(key));
  for (Uint8 what : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
                     SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED})
    EXPECT_TRUE(life.Handle(window(what)));
  // Only changes of state give a notice: the first restore finds nothing minimised, the second
  // minimise and the last restore repeat the current state, and losing focus is accepted silently.
  EXPECT_EQ(notices->seen, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_FALSE(life.minimised());
  EXPECT_FALSE(engine.app().quitRequested);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(life.Handle(quit));
  EXPECT_TRUE(engine.app().quitRequested);
}

TEST(WindowLife, PumpingEmptiesTheQueueIntoTheNoticesAndTheInput) {
  // SDL's queue needs the events subsystem; the call at the end of the test releases it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  Engine engine;
  auto* notices = engine.Create("Manager")->AddComponent<Notices>();
  engine.Step(1.0 / 60);
  WindowLife life(engine);
  WindowInput input(engine, 1080, 1920);
  SDL_Event minimise{};
  minimise.type = SDL_WINDOWEVENT;
  minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&minimise), 1);
  ASSERT_EQ(SDL_PushEvent(&key), 1);

  life.PumpEvents(input);
  EXPECT_TRUE(life.minimised());
  EXPECT_EQ(notices->seen, std::vector<std::string>{"pause"});
  input.EndFrame();
  engine.input().BeginFrame();
  // Just the key arrives here, as the minimise event went to the notices.
  ASSERT_EQ(engine.input().frameEvents().size(), 1u);
  EXPECT_EQ(engine.input().frameEvents()[0].key, Key::Escape);
  // With a null pointer SDL reports whether an event is waiting without removing it, so 0 means
  // the pump drained the queue.
  EXPECT_EQ(SDL_PollEvent(nullptr), 0);
  WindowLife::WaitForEvents(0);  // nothing queued: returns at once
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace engine::sdl
