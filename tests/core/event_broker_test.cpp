/*
 * Pins down how the event broker files, orders, fires and drops listeners. A listener is found by
 * event id and by the first type argument, and it is called only when the payload types fit too.
 * The tests register probes that write into a log, fire events and compare the log, so both the
 * calls and their order are checked. The broker's lists are shared by the whole process, so the
 * fixture clears them around each test. Later tests change the list, fire again or throw from
 * inside a running fire.
 */
#include "core/event_broker.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"
#include <string>
#include <vector>

namespace {

// Two distinct enumerations, as the game's advertisement and upgrade kinds are.
enum class Placement { Basic, Forge };
// `Luck` and `Forge` both have the value 1, so only the type can keep the two enumerations'
// listeners apart.
enum class Kind { Fitness, Luck };

using E = EventManagerEnum;
// `Callback<A...>` names the payload a listener takes. The key it is filed under is given
// separately, in the template arguments of `RegisterEvent`.
template <class... A>
using Callback = EventBroker::EventCallback<A...>;

// A listener object that writes what it heard into a shared log.
struct Probe {
  std::string name;
  // Points to the fixture's log, so several probes write into one list and their relative order
  // can be checked.
  std::vector<std::string>* log;

  void Heard() { log->push_back(name); }
  void Other() { log->push_back(name + ".other"); }
  void Flag(bool b) { log->push_back(name + (b ? ":true" : ":false")); }
  void Place(Placement p) { log->push_back(name + ":placement" + std::to_string(int(p))); }
  void KindOf(Kind k) { log->push_back(name + ":kind" + std::to_string(int(k))); }
  void Pair(int a, int b) { log->push_back(name + ":" + std::to_string(a) + "," + std::to_string(b)); }
  // The bool is written as 0 or 1 and the double is cut to an integer, so (3, true, 9.0) reads
  // "3,1,9".
  void Triple(int a, bool b, double c) {
    log->push_back(name + ":" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(int(c)));
  }
};

class EventBrokerTest : public ::testing::Test {
 protected:
  // Listeners hold addresses of objects local to a test body. Clearing on both sides keeps a later
  // test from firing into objects that are gone.
  void SetUp() override { EventBroker::ResetForTests(); }
  void TearDown() override { EventBroker::ResetForTests(); }

  // Callbacks are made from the probe's address, so a probe is registered only once it stands in
  // its final variable.
  Probe Make(std::string name) { return Probe{std::move(name), &log}; }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Four registrations leave three entries. The repeated one neither adds a call nor moves `b`
// behind `a`, and the same object with another operation counts as a listener of its own.
TEST_F(EventBrokerTest, ListenersAreKeptOncePerObjectAndOperationInRegistrationOrder) {
  Probe a = Make("a"), b = Make("b");
  EventBroker::RegisterEvent(E::DATA_LOADED, Callback<>::Of<&Probe::Heard>(&b));
  EventBroker::RegisterEvent(E::DATA_LOADED, Callback<>::Of<&Probe::Heard>(&a));
  EventBroker::RegisterEvent(E::DATA_LOADED, Callback<>::Of<&Probe::Heard>(&b));  // again: ignored
  EventBroker::RegisterEvent(E::DATA_LOADED, Callback<>::Of<&Probe::Other>(&b));  // another operation

  EventBroker::ExecuteEvent(E::DATA_LOADED);
  EXPECT_EQ(log, (Log{"b", "a", "b.other"}));
  EXPECT_EQ(EventBroker::ListenerCount(E::DATA_LOADED), 3u);
}

// Each of the first three removals differs from the registered listener in one respect, operation,
// key or id, and must remove nothing.
TEST_F(EventBrokerTest, RemovalMatchesAFreshListenerOfTheSameObjectAndOperationOnly) {
  Probe a = Make("a"), b = Make("b");
  EventBroker::RegisterEvent(E::RESET, Callback<>::Of<&Probe::Heard>(&a));
  EventBroker::RegisterEvent(E::RESET, Callback<>::Of<&Probe::Heard>(&b));

  EventBroker::UnregisterEvent(E::RESET, Callback<>::Of<&Probe::Other>(&a));       // other operation
  EventBroker::UnregisterEvent<bool>(E::RESET, Callback<bool>::Of<&Probe::Flag>(&a));  // other key
  EventBroker::UnregisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(&a));        // other id
  EventBroker::ExecuteEvent(E::RESET);
  EXPECT_EQ(log, (Log{"a", "b"}));

  log.clear();
  // This callback is built anew, so the match rests on object and operation and not on the
  // identity of the callback passed at registration.
  EventBroker::UnregisterEvent(E::RESET, Callback<>::Of<&Probe::Heard>(&a));
  EventBroker::ExecuteEvent(E::RESET);
  EXPECT_EQ(log, (Log{"b"}));

  log.clear();
  EventBroker::UnregisterEvent(E::RESET, Callback<>::Of<&Probe::Heard>(&b));
  EventBroker::ExecuteEvent(E::RESET);  // the emptied list stays and calls nothing
  EventBroker::ExecuteEvent(E::TUTORIAL_MODE);  // never registered at all
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(EventBroker::ListenerCount(E::RESET), 0u);
}

// Three listeners with three different keys stay registered throughout; each case fires once, and
// the log shows which of them was reached.
TEST_F(EventBrokerTest, AFireReachesOnlyItsOwnKey) {
  Probe p = Make("p");
  EventBroker::RegisterEvent(E::USELESS, Callback<>::Of<&Probe::Heard>(&p));
  EventBroker::RegisterEvent<bool>(E::NEW_ENEMY, Callback<bool>::Of<&Probe::Flag>(&p));
  EventBroker::RegisterEvent<Kind>(E::AD_Loaded, Callback<Kind>::Of<&Probe::KindOf>(&p));

  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing; each one has its id
    // and types written into it.
    void (*fire)();
    Log expected;
  };
  const Case cases[] = {
      {"untyped fire of a typed id", [] { EventBroker::ExecuteEvent(E::NEW_ENEMY); }, {}},
      {"typed fire of an untyped id", [] { EventBroker::ExecuteEvent<bool>(E::USELESS, true); }, {}},
      {"another enumeration", [] { EventBroker::ExecuteEvent<Placement>(E::AD_Loaded, Placement::Forge); }, {}},
      {"typed key without a value", [] { EventBroker::ExecuteEvent<bool>(E::NEW_ENEMY); }, {}},
      {"matching bool", [] { EventBroker::ExecuteEvent<bool>(E::NEW_ENEMY, false); }, {"p:false"}},
      {"matching untyped", [] { EventBroker::ExecuteEvent(E::USELESS); }, {"p"}},
      {"matching enumeration", [] { EventBroker::ExecuteEvent<Kind>(E::AD_Loaded, Kind::Luck); }, {"p:kind1"}},
  };
  for (const auto& c : cases) {
    // The probe is shared by all cases, so entries of the case before have to go first.
    log.clear();
    c.fire();
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

// Key and payload can differ. `<Placement, bool>` with a `Callback<bool>` is filed under
// `Placement`, but the listener receives only the bool.
TEST_F(EventBrokerTest, EveryFormIsFiledUnderItsFirstTypeArgument) {
  Probe p = Make("p");
  EventBroker::RegisterEvent<int, int>(E::ENEMY_TO_UNLOCK, Callback<int, int>::Of<&Probe::Pair>(&p));
  EventBroker::RegisterEvent<int, bool, double>(E::CHOP, Callback<int, bool, double>::Of<&Probe::Triple>(&p));
  EventBroker::RegisterEvent<Placement>(E::AD_Watched, Callback<>::Of<&Probe::Heard>(&p));
  EventBroker::RegisterEvent<Placement, bool>(E::AD_Closed, Callback<bool>::Of<&Probe::Flag>(&p));

  EventBroker::ExecuteEvent<int, int>(E::ENEMY_TO_UNLOCK, 50, 7);
  EventBroker::ExecuteEvent<int, bool, double>(E::CHOP, 3, true, 9.0);
  EventBroker::ExecuteEvent<Placement>(E::AD_Watched);
  EventBroker::ExecuteEvent<Placement, bool>(E::AD_Closed, true);
  EXPECT_EQ(log, (Log{"p:50,7", "p:3,1,9", "p", "p:true"}));

  // Same ids, other keys or other payloads: none of the above is reached.
  log.clear();
  // Has the right key, int, but carries one value where the listener takes two. The three fires
  // after it miss by their key: none, bool and `Kind` instead of `Placement`.
  EventBroker::ExecuteEvent<int>(E::ENEMY_TO_UNLOCK, 50);
  EventBroker::ExecuteEvent(E::AD_Watched);
  EventBroker::ExecuteEvent<bool>(E::AD_Closed, true);
  EventBroker::ExecuteEvent<Kind, bool>(E::AD_Closed, true);
  EXPECT_TRUE(log.empty());
}

// Listeners that change the list of the key being fired.
struct Reentrant {
  std::vector<std::string>* log;
  // `late` is registered and `victim` removed while the fire is running; both must be set before
  // the operations that use them run.
  Probe* late = nullptr;
  Probe* victim = nullptr;
  // Removes the entry that is being called at that moment, which must not make the fire skip the
  // next listener.
  void RemoveSelf() {
    log->push_back("self");
    EventBroker::UnregisterEvent(E::CHOP, Callback<>::Of<&Reentrant::RemoveSelf>(this));
  }
  void AddLate() {
    log->push_back("adder");
    EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(late));
  }
  void RemoveVictim() {
    log->push_back("remover");
    EventBroker::UnregisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(victim));
  }
};

// The fire starts with self, adder, remover, victim and tail. Self still leads on to adder, `late`
// joins too late to be called, and `victim` is removed before its turn, which leaves self, adder,
// remover and tail.
TEST_F(EventBrokerTest, AFireGoesOverTheListenersItStartedWithLessThoseRemovedMeanwhile) {
  Probe late = Make("late"), victim = Make("victim"), tail = Make("tail");
  Reentrant r{&log, &late, &victim};
  EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Reentrant::RemoveSelf>(&r));
  EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Reentrant::AddLate>(&r));
  EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Reentrant::RemoveVictim>(&r));
  EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(&victim));
  EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(&tail));

  EventBroker::ExecuteEvent(E::CHOP);
  EXPECT_EQ(log, (Log{"self", "adder", "remover", "tail"}));

  log.clear();
  // The second fire finds adder, remover, tail and late. Registering `late` again is ignored as a
  // duplicate, and removing the absent `victim` changes nothing.
  EventBroker::ExecuteEvent(E::CHOP);
  EXPECT_EQ(log, (Log{"adder", "remover", "tail", "late"}));
}

// Matching by object and operation alone would call `other` in the same fire, since an equal
// listener is on the list again when its turn comes.
TEST_F(EventBrokerTest, ARemovedAndReaddedListenerWaitsForTheNextFire) {
  // Removed and registered again during the fire: it now stands at the end and is a new entry.
  struct Juggler {
    std::vector<std::string>* log;
    Probe* other;
    void Juggle() {
      log->push_back("juggler");
      EventBroker::UnregisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(other));
      EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(other));
    }
  };
  Probe other = Make("other");
  Juggler j{&log, &other};
  EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Juggler::Juggle>(&j));
  EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&Probe::Heard>(&other));
  EventBroker::ExecuteEvent(E::CHOP);
  EXPECT_EQ(log, (Log{"juggler"}));
  // The count stays at two, the juggler and the new entry of `other`, so the missing call does not
  // come from a lost registration.
  EXPECT_EQ(EventBroker::ListenerCount(E::CHOP), 2u);
}

// Firing is immediate and not queued: whatever a listener sends is finished before the next
// listener of the outer event is called.
TEST_F(EventBrokerTest, NestedFiresRunToTheirEndBeforeTheOuterFireGoesOn) {
  struct Relay {
    std::vector<std::string>* log;
    int depth = 0;
    void OnReset() {
      log->push_back("reset");
      EventBroker::ExecuteEvent(E::AD_TEASER_CLOSE);
    }
    void OnTeaserClose() {
      log->push_back("teaser" + std::to_string(depth));
      // Limits the recursion. The calls log depth 0, 1 and 2, and the third raises `depth` to 3
      // and stops firing.
      if (++depth < 3) EventBroker::ExecuteEvent(E::AD_TEASER_CLOSE);  // the same id again
    }
  };
  Relay relay{&log};
  Probe after = Make("after");
  EventBroker::RegisterEvent(E::RESET, Callback<>::Of<&Relay::OnReset>(&relay));
  EventBroker::RegisterEvent(E::RESET, Callback<>::Of<&Probe::Heard>(&after));
  EventBroker::RegisterEvent(E::AD_TEASER_CLOSE, Callback<>::Of<&Relay::OnTeaserClose>(&relay));

  EventBroker::ExecuteEvent(E::RESET);
  EXPECT_EQ(log, (Log{"reset", "teaser0", "teaser1", "teaser2", "after"}));
}

// The exception passes through the broker to whoever fired, so listeners behind the failing one
// miss that event.
TEST_F(EventBrokerTest, AFailureEndsTheFireAndReachesTheSenderLeavingTheListUnchanged) {
  struct Thrower {
    bool armed = true;
    void Fail() {
      if (armed) throw std::runtime_error("listener failed");
    }
  };
  Probe before = Make("before"), after = Make("after");
  Thrower t;
  EventBroker::RegisterEvent(E::WALLET_UPDATE, Callback<>::Of<&Probe::Heard>(&before));
  EventBroker::RegisterEvent(E::WALLET_UPDATE, Callback<>::Of<&Thrower::Fail>(&t));
  EventBroker::RegisterEvent(E::WALLET_UPDATE, Callback<>::Of<&Probe::Heard>(&after));

  EXPECT_THROW(EventBroker::ExecuteEvent(E::WALLET_UPDATE), std::runtime_error);
  EXPECT_EQ(log, (Log{"before"}));

  log.clear();
  // Disarmed, the thrower stays registered and returns normally. The second fire then reaches both
  // probes, which shows that the failure removed nobody and left the broker able to fire.
  t.armed = false;
  EventBroker::ExecuteEvent(E::WALLET_UPDATE);
  EXPECT_EQ(log, (Log{"before", "after"}));
}

// A free function has no object to carry a log pointer, hence a global log that the test clears
// itself.
std::vector<std::string> g_freeLog;
void FreeListener(bool flag) { g_freeLog.push_back(flag ? "free:true" : "free:false"); }

TEST_F(EventBrokerTest, FreeFunctionsAreListenersTooAndResetForgetsEverything) {
  g_freeLog.clear();
  EventBroker::RegisterEvent<bool>(E::AXE_NOT_GOOD, Callback<bool>::Of<&FreeListener>());
  // The duplicate rule holds without an object too: one fire writes a single entry.
  EventBroker::RegisterEvent<bool>(E::AXE_NOT_GOOD, Callback<bool>::Of<&FreeListener>());
  EventBroker::ExecuteEvent<bool>(E::AXE_NOT_GOOD, true);
  EXPECT_EQ(g_freeLog, (Log{"free:true"}));

  EventBroker::ResetForTests();
  EventBroker::ExecuteEvent<bool>(E::AXE_NOT_GOOD, false);
  EXPECT_EQ(g_freeLog, (Log{"free:true"}));
  EXPECT_EQ(EventBroker::ListenerCount(E::AXE_NOT_GOOD), 0u);
}

// A component that registers when enabled and "forgets" to remove its listener.
struct ForgetfulListener : engine::Component {
  // Static, so the count can still be read after the component has been destroyed.
  static inline int heard = 0;
  void OnChop() { ++heard; }

 protected:
  void OnEnabled() override {
    EventBroker::RegisterEvent(E::CHOP, Callback<>::Of<&ForgetfulListener::OnChop>(this));
  }
};

// The first fire after the destruction finds the dead owner, reports it and drops the entry. The
// second finds nothing, so two fires give one report and a count of zero.
TEST_F(EventBrokerTest, AListenerOfADestroyedComponentIsSkippedAndReportedNotCalled) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  ForgetfulListener::heard = 0;
  engine::GameObject* object = engine.Create("Forgetful");
  object->AddComponent<ForgetfulListener>();
  EventBroker::ExecuteEvent(E::CHOP);
  EXPECT_EQ(ForgetfulListener::heard, 1);

  engine.Destroy(object);
  // `Destroy` is followed by a frame so that the object is really gone before the next fire.
  runner.Step();
  // Started after the destruction, so it captures what the fires report; it hides the fixture's
  // `log` of the same name.
  engine::LogCapture log;
  EventBroker::ExecuteEvent(E::CHOP);
  EventBroker::ExecuteEvent(E::CHOP);
  EXPECT_EQ(ForgetfulListener::heard, 1);
  EXPECT_EQ(log.Count("destroyed without removing"), 1u);
  EXPECT_EQ(EventBroker::ListenerCount(E::CHOP), 0u);
}

// Checks samples along the enumeration. An entry inserted ahead of one of them without an explicit
// number would shift the later values and fail here.
TEST(EventManagerEnumTest, IdsKeepTheirNumbers) {
  EXPECT_EQ(int(EventManagerEnum::DATA_LOADED), 0);
  EXPECT_EQ(int(EventManagerEnum::UPGRADE), 10);
  EXPECT_EQ(int(EventManagerEnum::AD_None), 14);
  EXPECT_EQ(int(EventManagerEnum::ENEMY_TO_UNLOCK), 29);
  EXPECT_EQ(int(EventManagerEnum::EQUIPED_ITEM), 34);
  EXPECT_EQ(int(EventManagerEnum::QUEST_FINISHED), 36);
}

}  // namespace
