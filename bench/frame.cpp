// The cost of one headless frame of a busy scene: 1,000 active objects that update, 100 running
// routines and 50 animators whose clips fire events, as a screen full of enemies, coins, timers
// and popups would have.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace {

// Moves its object a little each frame, as a flying coin does.
class Drifter : public engine::Component {
 public:
  int frames = 0;

 protected:
  void OnUpdate() override {
    const engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + float(engine::Time::deltaTime()), p.y, p.z});
    ++frames;
  }
};

// Counts the animation events it receives and keeps a countdown routine going.
class Ticker : public engine::Component {
 public:
  int events = 0;
  int ticks = 0;
  void Listen() { OnMessage("Chop", [this] { ++events; }); }
  engine::Routine Countdown(double every) {
    while (true) {
      co_await engine::WaitForSeconds(every);
      ++ticks;
    }
  }
};

std::shared_ptr<const engine::AnimatorController> SwingController() {
  engine::AnimatorBuilder b("Swing");
  b.Trigger("Hit");
  b.State("Idle", 1.f, true).Event(0.5f, "Chop");
  b.State("Swing", 0.3f).Event(0.f, "Chop").Event(0.6f, "Chop").Event(1.f, "Chop");
  b.Transition("Idle", "Swing").OnTrigger("Hit");
  b.Transition("Swing", "Idle").AtEnd();
  return b.Build();
}

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine, 1.0 / 60);
  const auto controller = SwingController();
  std::vector<engine::Animator*> animators;
  {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* world = engine.Create("World");
    for (int i = 0; i < 1000; ++i) engine.Create("Coin", world)->AddComponent<Drifter>();
    for (int i = 0; i < 100; ++i) engine.Create("Timer", world)->AddComponent<Ticker>();
    for (int i = 0; i < 50; ++i) {
      engine::GameObject* o = engine.Create("Enemy", world);
      o->AddComponent<Ticker>()->Listen();
      auto* a = o->AddComponent<engine::Animator>();
      a->SetController(controller);
      animators.push_back(a);
    }
  }
  runner.Step();  // starts
  int i = 0;
  engine::GameObject* world = engine.Find("World");
  for (size_t c = 0; c < world->childCount(); ++c) {
    engine::GameObject* o = world->child(c);
    if (o->name() != "Timer") continue;
    auto* t = o->GetComponent<Ticker>();
    t->StartRoutine(t->Countdown(0.1 + 0.01 * (i++ % 10)));
  }
  if (engine.runningRoutines() != 100) state.SkipWithError("routines did not start");

  int frame = 0;
  for (auto _ : state) {
    // Every animator is hit twice a second, so swings and their events keep coming.
    animators[size_t(frame % 50)]->SetTrigger("Hit");
    engine.Step(1.0 / 60);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["objects"] = 1000 + 100 + 50;
  state.counters["routines"] = double(engine.runningRoutines());
  int events = 0;
  for (engine::Animator* a : animators) events += a->GetComponent<Ticker>()->events;
  state.counters["events/frame"] = frame > 0 ? double(events) / frame : 0;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
