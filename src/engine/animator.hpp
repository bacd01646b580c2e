#pragma once
// Animation state machines built in code. A controller has trigger and bool parameters and layers
// of states; a state has a clip length, a loop flag, events at normalized times and, for the
// window, an optional pose function. Transitions fire on triggers, bools or the exit time.
//
// The `Animator` component runs a controller on its object once a frame, after the routines:
// pending `Play` requests are applied first (so a request takes effect at the next update and the
// state info read right after it still shows the old state), state-entered notices go to the
// state behaviours, the playhead moves by the frame's game time and the events it crosses are
// sent to the object's components by name.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"

namespace engine {

class Animator;

// The id of a parameter or state name (FNV-1a, 32 bits, signed).
constexpr int32_t StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

struct AnimatorStateInfo {
  int32_t fullPathHash = 0;   // id of "<layer>.<state>"
  int32_t shortNameHash = 0;  // id of the state's name
  float length = 0;           // seconds
  float normalizedTime = 0;   // 0 the start, 1 one full cycle; may exceed 1
  bool loop = false;
  bool IsName(std::string_view name) const { return StringToHash(name) == shortNameHash; }
};

// Told when its state is entered; one instance per animator per state that carries it.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

struct AnimationEventSpec {
  float time = 0;            // normalized, 0 to 1
  std::string message;       // handler name on the animated object's components
};

struct AnimatorStateSpec {
  std::string name;
  float length = 1;
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventSpec> events;
  std::vector<std::function<std::unique_ptr<StateBehaviour>()>> behaviours;
  // Sets the object's look for a normalized time (window only; runs headless too).
  std::function<void(GameObject&, float normalizedTime)> pose;
};

struct AnimatorCondition {
  enum class Mode { Trigger, IsTrue, IsFalse };
  int32_t parameter = 0;
  Mode mode = Mode::Trigger;
};

struct AnimatorTransitionSpec {
  static constexpr int AnyState = -1;
  int from = AnyState;  // state index in its layer
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalized; set: waits for it (with the conditions, if any)
  bool canTransitionToSelf = false;
};

struct AnimatorParameterSpec {
  enum class Type { Trigger, Bool };
  std::string name;
  int32_t id = 0;
  Type type = Type::Trigger;
  bool defaultBool = false;
};

struct AnimatorLayerSpec {
  std::string name = "Base Layer";
  std::vector<AnimatorStateSpec> states;
  std::vector<AnimatorTransitionSpec> transitions;
  int defaultState = 0;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameterSpec> parameters;
  std::vector<AnimatorLayerSpec> layers;
};

// Builds a controller readably:
//   AnimatorBuilder b("Popup");
//   b.Trigger("Close");
//   b.State("Open", 0.25f).Event(1.f, "Shown");
//   b.State("Idle", 1.f, true);
//   b.State("Closing", 0.2f).Event(1.f, "Hide");
//   b.Transition("Open", "Idle").AtEnd();
//   b.Transition(AnyState, "Closing").OnTrigger("Close");
class AnimatorBuilder {
 public:
  static constexpr const char* AnyState = "";
  explicit AnimatorBuilder(std::string name);

  AnimatorBuilder& Trigger(const std::string& name);
  AnimatorBuilder& Bool(const std::string& name, bool initial = false);
  AnimatorBuilder& Layer(const std::string& name);  // later states and transitions go to it

  class StateRef {
   public:
    StateRef& Event(float normalizedTime, std::string message);
    StateRef& Speed(float s);
    StateRef& Pose(std::function<void(GameObject&, float)> pose);
    template <class B>
    StateRef& Behaviour() {
      edited().behaviours.push_back([] { return std::make_unique<B>(); });
      return *this;
    }
    StateRef& Default();  // the layer starts here (else its first state)

   private:
    friend class AnimatorBuilder;
    StateRef(AnimatorBuilder& b, size_t layer, size_t index) : b_(b), layer_(layer), index_(index) {}
    AnimatorStateSpec& edited();
    AnimatorBuilder& b_;
    size_t layer_, index_;
  };
  StateRef State(const std::string& name, float length, bool loop = false);

  class TransitionRef {
   public:
    TransitionRef& OnTrigger(const std::string& trigger);
    TransitionRef& WhenBool(const std::string& flag, bool value);
    TransitionRef& AtEnd() { return AtTime(1.f); }
    TransitionRef& AtTime(float normalizedTime);
    TransitionRef& ToSelf();

   private:
    friend class AnimatorBuilder;
    TransitionRef(AnimatorBuilder& b, size_t layer, size_t index) : b_(b), layer_(layer), index_(index) {}
    AnimatorTransitionSpec& edited();
    AnimatorBuilder& b_;
    size_t layer_, index_;
  };
  // `from` empty (AnyState): from every state.
  TransitionRef Transition(const std::string& from, const std::string& to);

  std::shared_ptr<const AnimatorController> Build();

 private:
  int StateIndex(size_t layer, const std::string& name) const;
  AnimatorController c_;
  size_t layer_ = 0;
  bool layerNamed_ = false;
};

class Animator : public Component {
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  enum class UpdateMode { Normal, UnscaledTime };
  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1;

  void SetTrigger(int32_t id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int32_t id);
  void SetBool(int32_t id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int32_t id) const;
  bool IsTriggerSet(int32_t id) const;
  bool HasParameter(int32_t id) const;

  // Plays a state (by its name id or its full-path id) from a normalized time, at the next update.
  // A negative or non-finite time means the start. The state's events at or after that time fire
  // (one exactly at it included, so a state played from 0 fires its start events); earlier
  // events do not.
  void Play(int32_t stateId, int layer = 0, float normalizedTime = 0);
  void Play(std::string_view name, int layer = 0, float normalizedTime = 0) { Play(StringToHash(name), layer, normalizedTime); }
  bool HasState(int layer, int32_t stateId) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const { return int(layers_.size()); }

  // Advances by `deltaSeconds` (called by the engine once a frame).
  void Tick(double deltaSeconds);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct LayerState {
    int state = 0;
    double time = 0;  // normalized; double, so that a loop played for days keeps its event timing
    bool justEntered = true;
    std::optional<std::pair<int, double>> pendingPlay;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;  // per state
  };
  struct Param {
    int32_t id;
    AnimatorParameterSpec::Type type;
    bool value;
  };
  void Enter(size_t layer, int state, double time);
  bool ConditionsHold(const AnimatorTransitionSpec& t) const;
  void Consume(const AnimatorTransitionSpec& t);
  void FireEvents(const AnimatorStateSpec& s, double from, double to, bool includeFrom);
  Param* FindParam(int32_t id);
  const Param* FindParam(int32_t id) const;
  int FindState(size_t layer, int32_t id) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::vector<Param> params_;
};

}  // namespace engine
