/*
 * Builds animation controllers and plays them on game objects. The builder fills one controller
 * value through small handles, and Build copies it into a shared constant that SetController turns
 * into per-animator parameters, layer states and behaviour instances. From then on a layer index
 * means the same layer in the controller and in the animator, and Tick relies on that. For each
 * layer, Tick applies a pending play request, moves the playhead, fires the events it crossed,
 * poses the object and takes at most one transition. Behaviours and event handlers can call back
 * into the animator, so the controller and the enabled state are checked again after them.
 */
#include "engine/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace engine {

// ---------------------------------------------------------------- builder

AnimatorBuilder::AnimatorBuilder(std::string name) {
  c_.name = std::move(name);
  // The base layer exists from the start, so states can be added without calling Layer first.
  c_.layers.emplace_back();
}

AnimatorBuilder& AnimatorBuilder::Trigger(const std::string& name) {
  c_.parameters.push_back({name, StringToHash(name), AnimatorParameterSpec::Type::Trigger, false});
  return *this;
}

AnimatorBuilder& AnimatorBuilder::Bool(const std::string& name, bool initial) {
  c_.parameters.push_back({name, StringToHash(name), AnimatorParameterSpec::Type::Bool, initial});
  return *this;
}

// Layer("A") on a fresh builder renames layer 0, and a following Layer("B") appends layer 1. If a
// state was added before Layer("A"), layer 0 keeps its default name and "A" becomes layer 1.
// Parameters do not count as content, since they belong to the whole controller.
AnimatorBuilder& AnimatorBuilder::Layer(const std::string& name) {
  // The first call names the base layer, as long as nothing has been put in it yet.
  const bool baseUntouched = layer_ == 0 && !layerNamed_ && c_.layers[0].states.empty() && c_.layers[0].transitions.empty();
  if (!baseUntouched) c_.layers.emplace_back();
  layerNamed_ = true;
  c_.layers.back().name = name;
  layer_ = c_.layers.size() - 1;
  return *this;
}

AnimatorBuilder::StateRef AnimatorBuilder::State(const std::string& name, float length, bool loop) {
  auto& states = c_.layers[layer_].states;
  AnimatorStateSpec s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  states.push_back(std::move(s));
  // The handle keeps indices instead of a pointer, because adding more states or layers can move
  // the vector elements.
  return StateRef(*this, layer_, states.size() - 1);
}

AnimatorStateSpec& AnimatorBuilder::StateRef::edited() { return b_.c_.layers[layer_].states[index_]; }

AnimatorBuilder::StateRef& AnimatorBuilder::StateRef::Event(float t, std::string message) {
  auto& ev = edited().events;
  ev.push_back({Clamp01(t), std::move(message)});
  // FireEvents walks this list in order, so it must stay sorted by time. The stable sort keeps
  // events with equal times in the order they were added.
  std::stable_sort(ev.begin(), ev.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return *this;
}

AnimatorBuilder::StateRef& AnimatorBuilder::StateRef::Speed(float s) {
  edited().speed = s;
  return *this;
}

AnimatorBuilder::StateRef& AnimatorBuilder::StateRef::Pose(std::function<void(GameObject&, float)> pose) {
  edited().pose = std::move(pose);
  return *this;
}

AnimatorBuilder::StateRef& AnimatorBuilder::StateRef::Default() {
  b_.c_.layers[layer_].defaultState = int(index_);
  return *this;
}

// Returns the first state of that name in the layer and throws when there is none, so both ends of
// a transition must be declared before the transition itself.
int AnimatorBuilder::StateIndex(size_t layer, const std::string& name) const {
  const auto& states = c_.layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  throw std::invalid_argument("animator " + c_.name + ": no state named " + name);
}

AnimatorBuilder::TransitionRef AnimatorBuilder::Transition(const std::string& from, const std::string& to) {
  AnimatorTransitionSpec t;
  // Names are looked up in the current layer only, so a transition cannot cross layers. An empty
  // name skips the lookup and stores the any-state marker.
  t.from = from.empty() ? AnimatorTransitionSpec::AnyState : StateIndex(layer_, from);
  t.to = StateIndex(layer_, to);
  auto& list = c_.layers[layer_].transitions;
  list.push_back(std::move(t));
  return TransitionRef(*this, layer_, list.size() - 1);
}

AnimatorTransitionSpec& AnimatorBuilder::TransitionRef::edited() { return b_.c_.layers[layer_].transitions[index_]; }

AnimatorBuilder::TransitionRef& AnimatorBuilder::TransitionRef::OnTrigger(const std::string& trigger) {
  // Conditions add up, and all of them must hold together. The name is not checked against the
  // parameters here; a condition on an unknown one never holds.
  edited().conditions.push_back({StringToHash(trigger), AnimatorCondition::Mode::Trigger});
  return *this;
}

AnimatorBuilder::TransitionRef& AnimatorBuilder::TransitionRef::WhenBool(const std::string& flag, bool value) {
  edited().conditions.push_back(
      {StringToHash(flag), value ? AnimatorCondition::Mode::IsTrue : AnimatorCondition::Mode::IsFalse});
  return *this;
}

AnimatorBuilder::TransitionRef& AnimatorBuilder::TransitionRef::AtTime(float t) {
  edited().exitTime = t;
  return *this;
}

AnimatorBuilder::TransitionRef& AnimatorBuilder::TransitionRef::ToSelf() {
  edited().canTransitionToSelf = true;
  return *this;
}

std::shared_ptr<const AnimatorController> AnimatorBuilder::Build() {
  // Copies the builder's controller, so later edits through the builder or its handles do not
  // reach a controller already handed out.
  return std::make_shared<const AnimatorController>(c_);
}

// ---------------------------------------------------------------- animator

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Drops all state of the previous controller, including set triggers and pending plays. A null
  // controller leaves the animator with no layers or parameters.
  controller_ = std::move(controller);
  layers_.clear();
  params_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) params_.push_back({p.id, p.type, p.defaultBool});
  for (const auto& layerDef : controller_->layers) {
    LayerState l;
    // A layer without states gets -1, which Tick skips. Otherwise the default index is forced into
    // range: index 5 with 3 states becomes 2.
    l.state = layerDef.states.empty() ? -1 : std::clamp(layerDef.defaultState, 0, int(layerDef.states.size()) - 1);
    for (const auto& s : layerDef.states) {
      // One list is added for each state, even when it stays empty, so that a state index also
      // selects its behaviours.
      auto& list = l.behaviours.emplace_back();
      for (const auto& make : s.behaviours) list.push_back(make());
    }
    // The start state goes through a pending play so that its behaviours are told and its start
    // events fire on the first Tick, not during set-up.
    if (l.state >= 0) l.pendingPlay = std::pair{l.state, 0.0};
    layers_.push_back(std::move(l));
  }
}

Animator::Param* Animator::FindParam(int32_t id) {
  for (auto& p : params_)
    if (p.id == id) return &p;
  return nullptr;
}
const Animator::Param* Animator::FindParam(int32_t id) const { return const_cast<Animator*>(this)->FindParam(id); }

bool Animator::HasParameter(int32_t id) const { return FindParam(id) != nullptr; }

void Animator::SetTrigger(int32_t id) {
  // An unknown id, or one that belongs to a bool, is silently ignored. The other parameter
  // accessors check the type in the same way.
  if (Param* p = FindParam(id); p && p->type == AnimatorParameterSpec::Type::Trigger) p->value = true;
}
void Animator::ResetTrigger(int32_t id) {
  if (Param* p = FindParam(id); p && p->type == AnimatorParameterSpec::Type::Trigger) p->value = false;
}
bool Animator::IsTriggerSet(int32_t id) const {
  const Param* p = FindParam(id);
  return p && p->type == AnimatorParameterSpec::Type::Trigger && p->value;
}
void Animator::SetBool(int32_t id, bool value) {
  if (Param* p = FindParam(id); p && p->type == AnimatorParameterSpec::Type::Bool) p->value = value;
}
bool Animator::GetBool(int32_t id) const {
  const Param* p = FindParam(id);
  return p && p->type == AnimatorParameterSpec::Type::Bool && p->value;
}

// Accepts the id of the bare state name or of "layer.state". It returns -1 without a controller or
// for a layer out of range, so callers may use the layer index once the result is not negative.
int Animator::FindState(size_t layer, int32_t id) const {
  if (!controller_ || layer >= controller_->layers.size()) return -1;
  const auto& layerDef = controller_->layers[layer];
  for (size_t i = 0; i < layerDef.states.size(); ++i) {
    const auto& name = layerDef.states[i].name;
    if (StringToHash(name) == id || StringToHash(layerDef.name + "." + name) == id) return int(i);
  }
  return -1;
}

bool Animator::HasState(int layer, int32_t stateId) const { return layer >= 0 && FindState(size_t(layer), stateId) >= 0; }

void Animator::Play(int32_t stateId, int layer, float normalizedTime) {
  if (layer < 0) layer = 0;
  const int state = FindState(size_t(layer), stateId);
  if (state < 0) {
    Debug::LogWarning("Animator on " + name() + ": no state with id " + std::to_string(stateId));
    return;
  }
  if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
  // Only one request is kept per layer, so a later Play before the next Tick replaces an earlier
  // one.
  layers_[size_t(layer)].pendingPlay = std::pair{state, double(normalizedTime)};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // With no controller, a bad layer index or a layer without states, the caller gets the default
  // values of the info.
  if (!controller_ || layer < 0 || size_t(layer) >= layers_.size() || layers_[size_t(layer)].state < 0) return info;
  const auto& layerDef = controller_->layers[size_t(layer)];
  const auto& ls = layers_[size_t(layer)];
  const auto& s = layerDef.states[size_t(ls.state)];
  info.shortNameHash = StringToHash(s.name);
  info.fullPathHash = StringToHash(layerDef.name + "." + s.name);
  info.length = s.length;
  info.loop = s.loop;
  info.normalizedTime = float(ls.time);
  return info;
}

void Animator::OnEnabled() {
  // Registered also without a controller: the usual set-up adds the animator (enabling it at
  // once) and gives it its controller afterwards.
  Engine::current().RegisterAnimator(this);
  // Coming back to life starts each layer again from its default state.
  if (!controller_) return;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const auto& layerDef = controller_->layers[i];
    // Replaces a Play request still waiting from before. Bool parameters keep their values, while
    // triggers were cleared on disabling.
    if (!layerDef.states.empty()) layers_[i].pendingPlay = std::pair{std::clamp(layerDef.defaultState, 0, int(layerDef.states.size()) - 1), 0.0};
  }
}

void Animator::OnDisabled() {
  for (auto& p : params_)
    if (p.type == AnimatorParameterSpec::Type::Trigger) p.value = false;
  Engine::current().UnregisterAnimator(this);
}

void Animator::Enter(size_t layer, int state, double time) {
  LayerState& ls = layers_[layer];
  // The new state is stored before the behaviours run, so one that reads the current state sees
  // the state being entered.
  ls.state = state;
  ls.time = time;
  ls.justEntered = true;
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(int(layer));
  // A behaviour may change the controller (which rebuilds the layers) or disable the animator.
  const AnimatorController* controller = controller_.get();
  const size_t count = ls.behaviours[size_t(state)].size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up through layers_ on each pass instead of through ls, because a callback can rebuild
    // the layers.
    StateBehaviour& b = *layers_[layer].behaviours[size_t(state)][i];
    Engine::SafeCall("OnStateEnter", [&] { b.OnStateEnter(*this, info, int(layer)); });
    if (controller_.get() != controller || !isActiveAndEnabled()) return;
  }
}

bool Animator::ConditionsHold(const AnimatorTransitionSpec& t) const {
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    // A missing parameter fails the transition whichever value was asked for, IsFalse included.
    if (!p) return false;
    switch (c.mode) {
      case AnimatorCondition::Mode::Trigger:
      case AnimatorCondition::Mode::IsTrue:
        if (!p->value) return false;
        break;
      case AnimatorCondition::Mode::IsFalse:
        if (p->value) return false;
        break;
    }
  }
  return true;
}

// Resets just the triggers this transition used. This happens before the new state is entered, so
// a trigger set again by a behaviour survives, and layers ticked later no longer see the used one.
void Animator::Consume(const AnimatorTransitionSpec& t) {
  for (const auto& c : t.conditions)
    if (c.mode == AnimatorCondition::Mode::Trigger) ResetTrigger(c.parameter);
}

void Animator::FireEvents(const AnimatorStateSpec& s, double from, double to, bool includeFrom) {
  // Written as a negated comparison so that a NaN bound also returns here.
  if (s.events.empty() || !(to >= from)) return;
  const AnimatorController* controller = controller_.get();
  // The start is normally excluded because the previous tick's window already ended on it. It is
  // included just after entry, when no earlier window covered it.
  auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  // A looping state fires its events once per cycle crossed; a huge step fires at most
  // kMaxCyclesPerTick cycles' worth rather than stalling the frame.
  constexpr double kMaxCyclesPerTick = 1000;
  const double firstCycle = s.loop ? std::floor(from) : 0;
  const double lastCycle = s.loop ? std::min(std::floor(to), firstCycle + kMaxCyclesPerTick) : 0;
  // Event times are shifted by whole cycles. For a loop going from 0.9 to 2.1, an event at 0.5 is
  // tried at 0.5, 1.5 and 2.5 and fires once, at 1.5. A state that does not loop has cycle 0
  // alone, so its events do not repeat as time runs past 1.
  for (double k = firstCycle; k <= lastCycle; ++k) {
    for (const auto& e : s.events) {
      if (!inWindow(k + e.time)) continue;
      gameObject().SendMessage(e.message);
      if (controller_.get() != controller || !isActiveAndEnabled()) return;
    }
  }
}

void Animator::Tick(double deltaSeconds) {
  if (!controller_) return;
  // Handlers run below may replace the controller; the one being run stays alive until the end.
  const std::shared_ptr<const AnimatorController> running = controller_;
  auto stillRunning = [&] { return controller_ == running && isActiveAndEnabled(); };
  for (size_t li = 0; li < layers_.size(); ++li) {
    if (!stillRunning()) return;
    const auto& layerDef = controller_->layers[li];
    if (layers_[li].pendingPlay) {
      auto [state, time] = *layers_[li].pendingPlay;
      // Cleared before Enter, so that a Play made by a behaviour remains as a new request.
      layers_[li].pendingPlay.reset();
      Enter(li, state, time);
      if (!stillRunning()) return;
    }
    // Taken only after Enter, whose callbacks may have rebuilt the layers.
    LayerState& ls = layers_[li];
    if (ls.state < 0) continue;
    const int stateIndex = ls.state;
    const auto& s = layerDef.states[size_t(stateIndex)];
    const double from = ls.time;
    // Converts seconds to a fraction of the clip: 0.1 s at animator speed 1 and state speed 2 over
    // a 0.5 s clip gives 0.4. Negative speeds yield no movement, so playback does not run
    // backwards.
    const double step = s.length > 0 ? deltaSeconds * double(speed) * double(s.speed) / double(s.length) : 1.0;
    double to = from + (step > 0 ? step : 0.0);  // also drops a NaN step
    // A state without length is at its end on its first tick and then stays there, so its events
    // fire once and exit times up to 1 are met at once.
    if (!(s.length > 0)) to = std::max(from, 1.0);
    const bool includeFrom = ls.justEntered;
    ls.justEntered = false;
    // Time and the entry flag are stored before the events fire, so handlers read the new
    // playhead.
    ls.time = to;
    FireEvents(s, from, to, includeFrom);
    if (!stillRunning()) return;
    // An event may have asked for another state; that request wins over the transitions.
    if (layers_[li].pendingPlay || layers_[li].state != stateIndex) continue;
    // A looping pose receives the fraction within the cycle, so 2.25 becomes 0.25; otherwise the
    // pose holds at 1.
    if (s.pose) s.pose(gameObject(), float(s.loop ? to - std::floor(to) : std::min(to, 1.0)));
    // The first match in declaration order wins. Time keeps counting across loops, so an exit time
    // of 1 remains met after the first cycle. A transition with neither exit time nor conditions
    // is never taken.
    for (const auto& t : layerDef.transitions) {
      const bool fromHere = t.from == stateIndex || (t.from == AnimatorTransitionSpec::AnyState &&
                                                     (t.to != stateIndex || t.canTransitionToSelf));
      if (!fromHere) continue;
      if (t.exitTime && layers_[li].time < *t.exitTime) continue;
      if (!t.exitTime && t.conditions.empty()) continue;
      if (!ConditionsHold(t)) continue;
      Consume(t);
      // The new state starts at 0 and any overshoot is dropped. Its pose and start events follow
      // on the next tick.
      Enter(li, t.to, 0);
      break;
    }
  }
}

}  // namespace engine
