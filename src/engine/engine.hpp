#pragma once
// The engine: owns the scene objects, runs the frame loop, and holds the clocks, the random
// source, the input, the scenes, the resources and the app services.
//
// Frame order (Step):
//   1. main-thread queue   2. input (and widget presses)   3. pending starts   4. updates
//   5. routines            6. animators                    7. deferred destruction
//   8. pending scene loads (old scene destroyed, new one built, created, enabled and started)
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

// A template object: a name and the code that builds a copy (components, fields, children).
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

// An asynchronous scene load, done at the end of the frame it was asked in. A load of a scene that
// is not registered is done at once and reports `failed()`.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }

 private:
  friend class Engine;
  bool done_ = false;
  bool failed_ = false;
};

class Engine {
 public:
  static constexpr int PersistentScene = -1;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine. Exactly one exists at a time.
  static Engine& current();
  static bool exists();

  // --- objects ---
  // A new object under `parent`, or at the top level of the active scene.
  GameObject* Create(std::string name, GameObject* parent = nullptr);
  // A copy of a template under `parent`, created and enabled once its builder has run.
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  // Marks the object and everything under it for destruction at the end of the frame; it leaves
  // its parent at once.
  void Destroy(GameObject* object);
  // Keeps the object's top-level ancestor (and all under it) across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  std::vector<GameObject*> roots() const;
  // The first active object with this name, searching every top-level object depth-first.
  GameObject* Find(std::string_view name) const;

  // Objects made inside a build scope run no hooks until the outermost scope ends; then every
  // one of them is created and enabled in definition order (depth-first). A component added inside
  // a scope to an object made before it gets its hooks at once, as it would outside.
  class BuildScope {
   public:
    explicit BuildScope(Engine& e);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& e_;
  };

  // --- scenes ---
  void RegisterScene(std::string name, std::function<void()> builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  // Loads at once between frames (start-up); asked for during a frame, the load waits for the end
  // of that frame, as an asynchronous one does, so that no object is destroyed under running code.
  void LoadScene(const std::string& name);
  // Loads at the end of this frame: the old scene's objects are destroyed first.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }

  // --- frame ---
  void Step(double unscaledDelta);
  // Queues work for the main thread; safe from any thread. Runs at the start of the next frame.
  void Post(std::function<void()> work);
  // Runs the queued work, and what it queues in turn, outside the frame until `done` holds or
  // `seconds` of real time have passed; true when `done` held. For the last answers of services
  // after the final frame.
  bool RunPostedWorkUntil(const std::function<bool()>& done, double seconds);
  // App notices, sent to every active component.
  void NotifyPause(bool paused);
  void NotifyQuit();
  // Runs `f`, catching and logging any failure with `where` (the engine's callback boundary).
  static void SafeCall(const char* where, const std::function<void()>& f);

  // --- services ---
  Clock& clock() { return clock_; }
  WallClock& wallClock() { return *wallClock_; }
  void SetWallClock(std::shared_ptr<WallClock> clock) { wallClock_ = std::move(clock); }
  RandomSource& random() { return *random_; }
  void SetRandom(std::unique_ptr<RandomSource> r) { random_ = std::move(r); }
  InputState& input() { return input_; }
  EventSystem& eventSystem() { return eventSystem_; }
  AppServices& app() { return app_; }
  ResourceStore& resources() { return resources_; }

  // The screen in logical pixels and the world camera (orthographic, 100 pixels a unit).
  Vector2 screenSize{1080, 1920};
  Vector2 cameraPosition{0, 0};
  float pixelsPerUnit = 100;
  Vector3 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(Vector3 world) const;

  // Registries the components keep themselves in.
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  // In draw order: by sorting order (read now, so that an order set after the canvas was enabled
  // counts), then in the order they were enabled.
  std::vector<Canvas*> canvases() const;
  void RegisterAnimator(Animator* a);
  void UnregisterAnimator(Animator* a);

  // Routines (used by Component).
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines(const Component& owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  size_t runningRoutines() const;

  // Re-evaluates the hooks owed to every component under `object` after a change of its active
  // state, of a component's enabled flag, or of its parent.
  void Reconcile(GameObject& object);
  void ReconcileComponent(Component& c);

 private:
  friend class GameObject;
  struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine routine;
    bool stopped = false;
    bool running = false;
  };

  void Resume(RoutineEntry& entry);
  bool WaitOver(const RoutineWait& w) const;
  void RunMainQueue();
  void RunPendingStarts();
  void RunUpdates();
  void RunRoutines();
  void RunAnimators();
  void DestroyPending();
  void RunSceneLoads();
  void LoadNow(const std::string& name);
  void FinalDestroy(std::unique_ptr<GameObject> object);
  void DisableForDestruction(Component& c);
  // OnDisabled, then the component's WhenDisabled actions (Component::WhenDisabled, object.hpp).
  void DeliverDisable(Component& c);
  void Born(GameObject& object);
  void AddToUpdates(Component& c);
  void RemoveFromUpdates(Component& c);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);

  Clock clock_;
  std::shared_ptr<WallClock> wallClock_;
  std::unique_ptr<RandomSource> random_;
  InputState input_;
  EventSystem eventSystem_{*this};
  AppServices app_;
  ResourceStore resources_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> pendingDestroy_;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> unborn_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Component*> updates_;  // enable order; null where a component left
  std::map<const Component*, size_t> updateSlots_;
  std::vector<Animator*> animators_;
  std::vector<Canvas*> canvases_;  // enable order
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  uint64_t nextRoutineId_ = 1;

  std::map<std::string, std::function<void()>> scenes_;
  std::string activeScene_;
  int sceneCounter_ = 0;
  bool busy_ = false;  // a frame or a load is running: synchronous loads wait for its end
  std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>> pendingLoads_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
};

// The world camera, as the game sees it.
struct Camera {
  static Vector3 ScreenToWorldPoint(Vector2 screen);
  static Vector2 WorldToScreenPoint(Vector3 world);
};

}  // namespace engine
