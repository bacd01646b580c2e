// Scoped listening: every listener form, and removal on RemoveAll, on the owner's disable and
// destruction, and on the set's own destruction.
#include "core/event_listeners.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"

using namespace game;

namespace {

using E = EventManagerEnum;
using Log = std::vector<std::string>;
// Serves purely as a key type; no `Ear` operation takes a `Placement`.
enum class Placement { Basic, Forge };

// A plain listener object that writes what it heard.
struct Ear {
  // Each ear keeps its own log, so a fresh ear starts a case without entries from the one before.
  Log heard;
  void Plain() { heard.push_back("plain"); }
  void Flag(bool b) { heard.push_back(b ? "true" : "false"); }
  void Pair(int a, int b) { heard.push_back(std::to_string(a) + "," + std::to_string(b)); }
  void Triple(int a, bool b, double c) {
    heard.push_back(std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(int(c)));
  }
};

// `FreeFlag` has no object to write to, so its log is global and the test that uses it clears it
// first.
Log g_freeHeard;
void FreeFlag(bool b) { g_freeHeard.push_back(b ? "free:true" : "free:false"); }

class EventListenersTest : public ::testing::Test {
 protected:
  // Counts are compared with exactly 0 and 1, so registrations left by another test would falsify
  // them.
  void SetUp() override { EventBroker::ResetForTests(); }
  void TearDown() override { EventBroker::ResetForTests(); }
};

// In each case `listen` registers through the set and `fire` sends through the broker directly
// with the same id and types. Being heard therefore shows that `Listen` files the callback under
// the key that the broker itself uses.
TEST_F(EventListenersTest, EveryFormIsFiledWhereRegisterEventFilesItAndRemovedByRemoveAllOrDestruction) {
  struct Case {
    const char* form;
    E id;
    // The set and the ear come in as arguments, so the lambdas need no captures and fit into plain
    // function pointers.
    void (*listen)(EventListeners&, Ear&);
    void (*fire)();
    Log heard;
  };
  const Case cases[] = {
      {"<>", E::DATA_LOADED, [](EventListeners& l, Ear& e) { l.Listen<&Ear::Plain>(E::DATA_LOADED, &e); },
       [] { EventBroker::ExecuteEvent(E::DATA_LOADED); }, {"plain"}},
      {"<T>", E::NEW_ENEMY, [](EventListeners& l, Ear& e) { l.Listen<&Ear::Flag, bool>(E::NEW_ENEMY, &e); },
       [] { EventBroker::ExecuteEvent<bool>(E::NEW_ENEMY, true); }, {"true"}},
      {"<T, T1>", E::ENEMY_TO_UNLOCK,
       [](EventListeners& l, Ear& e) { l.Listen<&Ear::Pair, int, int>(E::ENEMY_TO_UNLOCK, &e); },
       [] { EventBroker::ExecuteEvent<int, int>(E::ENEMY_TO_UNLOCK, 50, 7); }, {"50,7"}},
      {"<T, T1, T2>", E::CHOP,
       [](EventListeners& l, Ear& e) { l.Listen<&Ear::Triple, int, bool, double>(E::CHOP, &e); },
       [] { EventBroker::ExecuteEvent<int, bool, double>(E::CHOP, 3, true, 9.0); }, {"3,1,9"}},
      {"<T> without a value", E::AD_Watched,
       [](EventListeners& l, Ear& e) { l.Listen<&Ear::Plain, Placement>(E::AD_Watched, &e); },
       [] { EventBroker::ExecuteEvent<Placement>(E::AD_Watched); }, {"plain"}},
      {"<T, T1> with one value", E::AD_Closed,
       [](EventListeners& l, Ear& e) { l.Listen<&Ear::Flag, Placement, bool>(E::AD_Closed, &e); },
       [] { EventBroker::ExecuteEvent<Placement, bool>(E::AD_Closed, false); }, {"false"}},
      {"long form", E::USELESS,
       [](EventListeners& l, Ear& e) {
         // Takes a finished callback, where the short form builds one from the member pointer and
         // the object.
         l.Listen(E::USELESS, EventBroker::EventCallback<>::Of<&Ear::Plain>(&e));
       },
       [] { EventBroker::ExecuteEvent(E::USELESS); }, {"plain"}},
  };
  for (const auto& c : cases) {
    // Declared outside the inner block, so the ear outlives the set that holds callbacks to it.
    Ear ear;
    {
      // Made without an owner, so no component's disable can empty it; what is left are
      // `RemoveAll` and the destructor.
      EventListeners listeners;
      c.listen(listeners, ear);
      EXPECT_EQ(EventBroker::ListenerCount(c.id), 1u) << c.form;
      c.fire();
      EXPECT_EQ(ear.heard, c.heard) << c.form;

      listeners.RemoveAll();
      EXPECT_EQ(EventBroker::ListenerCount(c.id), 0u) << c.form;
      // Fires once more into the emptied list: the log must still hold the single entry from
      // before.
      c.fire();
      EXPECT_EQ(ear.heard, c.heard) << c.form << ": heard after RemoveAll";

      c.listen(listeners, ear);  // the set can be filled again, and is emptied when it goes
    }
    EXPECT_EQ(EventBroker::ListenerCount(c.id), 0u) << c.form << ": left behind by the destructor";
  }
}

// The set ends with the inner block, so the fire with `true` is heard and the later one with
// `false` is not.
TEST_F(EventListenersTest, AFreeFunctionListensThroughTheLongForm) {
  g_freeHeard.clear();
  {
    EventListeners listeners;
    listeners.Listen<bool>(E::AXE_NOT_GOOD, EventBroker::EventCallback<bool>::Of<&FreeFlag>());
    EventBroker::ExecuteEvent<bool>(E::AXE_NOT_GOOD, true);
  }
  EventBroker::ExecuteEvent<bool>(E::AXE_NOT_GOOD, false);
  EXPECT_EQ(g_freeHeard, (Log{"free:true"}));
}

// A component that listens while enabled and fires the event itself from its own disable hook.
class Listener : public engine::Component {
 public:
  // Counts into a variable of the fixture, which can still be read when the component is gone.
  explicit Listener(int& heard) : heard_(heard) {}
  void OnChop() { ++heard_; }

 protected:
  // Runs on every enable, so the registration has to be gone after each disable; the set then
  // starts empty again.
  void OnEnabled() override { listeners_.Listen<&Listener::OnChop>(E::CHOP, this); }
  // Makes the order visible from outside: this fire reaches `OnChop` only if the set is emptied
  // after this hook and not before it.
  void OnDisabled() override { EventBroker::ExecuteEvent(E::CHOP); }

 private:
  int& heard_;
  // Passing the owner ties the set to the component, which therefore has no removal call of its
  // own.
  EventListeners listeners_{*this};
};

class EventListenersComponentTest : public EventListenersTest {
 protected:
  void SetUp() override {
    // The broker is cleared first. Clearing it after the component is added would wipe the
    // registration made in `OnEnabled`.
    EventListenersTest::SetUp();
    object = engine.Create("Listener");
    listener = object->AddComponent<Listener>(heard);
  }

  int heard = 0;  // first: the engine's teardown still disables the listener
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::GameObject* object = nullptr;
  Listener* listener = nullptr;
};

// In each case `heard` goes to 1 through the fire inside the disable hook, stays at 1 while
// disabled, and reaches 2 with one fire after enabling.
TEST_F(EventListenersComponentTest, RemovedRightAfterEveryDisableAndRegisteredOnceOnEveryEnable) {
  struct Case {
    const char* how;
    void (*disable)(engine::GameObject&, Listener&);
    void (*enable)(engine::GameObject&, Listener&);
  };
  const Case cases[] = {
      {"component disabled", [](engine::GameObject&, Listener& l) { l.SetEnabled(false); },
       [](engine::GameObject&, Listener& l) { l.SetEnabled(true); }},
      {"object deactivated", [](engine::GameObject& o, Listener&) { o.SetActive(false); },
       [](engine::GameObject& o, Listener&) { o.SetActive(true); }},
  };
  for (const auto& c : cases) {
    // Each case starts from the enabled state that the previous one restored. A second
    // registration would show up here as a count of 2.
    ASSERT_EQ(EventBroker::ListenerCount(E::CHOP), 1u) << c.how;
    heard = 0;
    c.disable(*object, *listener);
    EXPECT_EQ(heard, 1) << c.how << ": still listening during its own OnDisabled";
    EXPECT_EQ(EventBroker::ListenerCount(E::CHOP), 0u) << c.how;
    EventBroker::ExecuteEvent(E::CHOP);
    EXPECT_EQ(heard, 1) << c.how << ": reached while disabled";

    c.enable(*object, *listener);
    EventBroker::ExecuteEvent(E::CHOP);
    EXPECT_EQ(heard, 2) << c.how << ": heard once after enabling again";
  }
}

TEST_F(EventListenersComponentTest, RemovedWhenTheOwnerIsDestroyed) {
  // Capturing starts before the destruction, so a complaint from the destruction itself would be
  // caught as well as one from the later fire.
  engine::LogCapture log;
  engine.Destroy(object);
  runner.Step();
  EXPECT_EQ(EventBroker::ListenerCount(E::CHOP), 0u);
  // The disable hook fires on the way out and may raise the count, so it is set back before the
  // fire that must not be heard.
  heard = 0;
  EventBroker::ExecuteEvent(E::CHOP);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(log.Contains("destroyed without removing"));
}

}  // namespace
