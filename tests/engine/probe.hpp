#pragma once
// A component that writes every hook it receives into a shared journal, with optional actions per
// hook, so that tests can read the exact order of the engine's callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace enginetest {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // The lines since the last call.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Probe : public engine::Component {
 public:
  Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  using Action = std::function<void(Probe&)>;
  bool quietHooks = false;  // on: hooks run their actions without journal lines
  Action onCreated, onEnabled, onStarted, onUpdate, onDisabled, onDestroyed;

  using Component::OnMessage;  // tests register animation-event handlers from outside
  const std::string& tag() const { return tag_; }
  void Note(const std::string& what) { journal_.Add(tag_ + ":" + what); }

 protected:
  void OnCreated() override { Hook("created", onCreated); }
  void OnEnabled() override { Hook("enabled", onEnabled); }
  void OnStarted() override { Hook("started", onStarted); }
  void OnUpdate() override { Hook("update", onUpdate); }
  void OnDisabled() override { Hook("disabled", onDisabled); }
  void OnDestroyed() override { Hook("destroyed", onDestroyed); }
  void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  void Hook(const char* what, const Action& action) {
    if (!quietHooks) Note(what);
    if (action) action(*this);
  }
  Journal& journal_;
  std::string tag_;
};

// An engine with a headless runner stepping 0.1-s frames and a journal for probes.
class EngineTest : public ::testing::Test {
 protected:
  Journal journal;  // first: the engine's teardown still writes into it
  engine::Engine engine;
  engine::HeadlessRunner runner{engine, 0.1};

  Probe* AddProbe(engine::GameObject* o, std::string tag) { return o->AddComponent<Probe>(journal, std::move(tag)); }
  engine::GameObject* MakeProbed(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine.Create(name, parent);
    AddProbe(o, name);
    return o;
  }
};

}  // namespace enginetest
