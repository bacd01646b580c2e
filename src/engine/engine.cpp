/*
 * Keeps the tree of game objects and drives it through building, hooks, frames, coroutines, scene
 * changes and teardown. Flags on each component record which hooks it has had;
 * ReconcileComponent() compares them with the object's present state and delivers what is owed,
 * while starts and final destruction are queued for later. Hooks may create, destroy or stop
 * things in the middle of a walk, so the loops rely on snapshots, fixed counts, null slots and Ref
 * handles. Destroy() only cuts an object loose and marks it; its memory stays valid until
 * DestroyPending(). Step() ties these parts together, and busy_ holds back scene loads asked for
 * while it runs.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <unordered_set>

#include "engine/log.hpp"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Ten steps of 0.1 add up to 0.9999999999999999 in a double, so without this slack a one-second
// wait would take an eleventh step.
constexpr double kWaitEpsilon = 1e-9;  // tolerance for sums of frame deltas
// Hooks that run while objects are torn down may make new objects; teardown repeats a bounded
// number of times to catch them, so that a hook that always makes another cannot hang the engine.
constexpr int kTeardownPasses = 16;

// Sets a flag for the length of a scope and puts back what it was.
struct BusyFlag {
  bool& flag;
  // Kept because scopes nest: a load run inside Step() must leave busy_ true when its own flag
  // ends.
  bool before;
  explicit BusyFlag(bool& f) : flag(f), before(f) { flag = true; }
  ~BusyFlag() { flag = before; }
};

// The object and everything under it, parents before children.
std::vector<GameObject*> Subtree(GameObject& top) {
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{&top};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    all.push_back(o);
    // Pushed last to first, so the first child is popped first. A top with children A and B, where
    // A holds C, gives top, A, C, B.
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }
  return all;
}
}  // namespace

Engine::Engine()
    : wallClock_(std::make_shared<SystemWallClock>()), random_(std::make_unique<XorShiftRandom>(0)) {
  // Thrown before g_current is touched, and a constructor that throws runs no destructor, so the
  // engine already running stays current.
  if (g_current) throw std::logic_error("only one engine may run at a time");
  g_current = this;
}

Engine::~Engine() {
  // Every object gets its disable and destroy hooks, also those made by the hooks themselves.
  for (int pass = 0; pass < kTeardownPasses && !roots_.empty(); ++pass) {
    while (!roots_.empty()) Destroy(roots_.front().get());  // Destroy() takes each root out of roots_
    DestroyPending();
  }
  // Frees the coroutine frames while current() still answers, since destructors of their locals
  // may call it.
  routines_.clear();
  g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// Logs and swallows whatever f throws, so one failing hook does not stop the loop that called it.
// The caller is not told; RunRoutines() sets its own flag inside f for that reason.
void Engine::SafeCall(const char* where, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in ") + where + ": " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Exception in ") + where);
  }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
  GameObject* raw = obj.get();
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    // Only a top-level object is stamped with the scene number; a child goes by the root above it.
    obj->scene_ = sceneCounter_;
    roots_.push_back(std::move(obj));
  }
  // A child made under an object that is being destroyed goes with it.
  if (parent && parent->marked_) raw->marked_ = true;
  // Until born_ is set, Reconcile() passes the object over and StartRoutine() refuses it.
  if (buildDepth_ > 0) unborn_.push_back(Ref<GameObject>(raw));
  else raw->born_ = true;
  return raw;
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
  GameObject* root = nullptr;
  {
    // Closes before the return, so when this is the outermost scope, the OnCreated and OnEnabled
    // hooks due have run by the time the caller gets the object. OnStarted still waits for
    // RunPendingStarts().
    BuildScope scope(*this);
    root = Create(prefab.name, parent);
    if (prefab.build) SafeCall(("building " + prefab.name).c_str(), [&] { prefab.build(*root); });
  }
  return root;
}

Engine::BuildScope::BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
  // With Instantiate() called inside a scene builder, the inner scope takes the depth from 2 to 1
  // and leaves the work to the outer one.
  if (--e_.buildDepth_ > 0) return;
  // Taken out first, since the hooks below may open scopes of their own and fill unborn_ again.
  auto made = std::move(e_.unborn_);
  e_.unborn_.clear();
  std::unordered_set<const GameObject*> fresh;
  for (auto& r : made)
    if (GameObject* o = r.get()) {
      // All are born before the first hook runs, so that Reconcile() on a top does not skip its
      // new children.
      o->born_ = true;
      fresh.insert(o);
    }
  // Hooks run in definition order: depth-first from each built subtree's top.
  for (auto& r : made) {
    GameObject* o = r.get();
    if (!o || o->marked_) continue;
    // A new object under a new parent is reached by the walk from that parent: for a new A with a
    // new child B, only A is reconciled here, and that covers both.
    if (!o->parent_ || !fresh.count(o->parent_)) e_.Reconcile(*o);
  }
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->marked_) return;
  // Read before the detach, which cuts the object off from the parents that the answer depends on.
  const bool wasActive = object->activeInHierarchy();
  std::unique_ptr<GameObject> owned = object->parent_ ? object->parent_->DetachChild(object) : TakeRoot(object);
  if (!owned) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Descendants are marked too, so starts, updates and animators pass them over for the rest of
    // the frame.
    o->marked_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  object->frozenActive_ = wasActive;
  pendingDestroy_.push_back(std::move(owned));
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The mark goes on the root, so asking for one child keeps its siblings as well. Scene numbers
  // count up from 0 and so do not meet the -1 of PersistentScene.
  object->root()->scene_ = PersistentScene;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Engine::Find(std::string_view name) const {
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The children of an inactive object are not pushed, so the whole branch is left out of the
    // search.
    if (!o->activeInHierarchy()) continue;
    if (o->name() == name) return o;
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }
  return nullptr;
}

void Engine::Reconcile(GameObject& object) {
  // Walk a snapshot: hooks may reshape the hierarchy under us.
  std::vector<Ref<GameObject>> order;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.emplace_back(o);
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }
  for (auto& r : order) {
    GameObject* o = r.get();
    // Tested at the object's turn and not when the snapshot was taken, because an earlier hook may
    // have destroyed or marked it.
    if (!o || !o->born_ || o->marked_) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (Component* comp = c.get()) ReconcileComponent(*comp);
  }
}

// Delivers OnCreated once, when the object is first live, then OnEnabled or OnDisabled if the
// wanted state differs from the one last delivered. A second call without a change delivers
// nothing, so callers need not work out what changed.
void Engine::ReconcileComponent(Component& c) {
  Ref<Component> self(&c);
  GameObject& o = *c.owner_;
  // A lambda and not a stored value, because each hook below can deactivate or mark the object.
  auto objectLive = [&] { return o.born_ && !o.marked_ && o.activeInHierarchy(); };
  if (objectLive() && !c.created_) {
    // Set before the call, so that a hook which causes another reconcile of this component is not
    // entered a second time.
    c.created_ = true;
    SafeCall("OnCreated", [&] { c.OnCreated(); });
    if (!self) return;
  }
  // Worked out after OnCreated: a component that clears enabled_ there gets neither OnEnabled nor
  // a place among the updates.
  const bool should = objectLive() && c.enabled_;
  if (should && !c.enableDelivered_) {
    c.enableDelivered_ = true;
    AddToUpdates(c);
    // An entry from an earlier enable may still be queued; RunPendingStarts() tests started_, so
    // OnStarted runs once all the same.
    if (!c.started_) pendingStarts_.emplace_back(&c);
    SafeCall("OnEnabled", [&] { c.OnEnabled(); });
  } else if (!should && c.enableDelivered_) {
    DeliverDisable(c);
  }
  // Routines stop with their object, not with a disabled component.
  if (self && !objectLive()) StopAllRoutines(c);
}

void Engine::AddToUpdates(Component& c) {
  // Drops an older slot first, so a component has at most one entry and a re-enabled one moves to
  // the end.
  RemoveFromUpdates(c);
  updateSlots_[&c] = updates_.size();
  updates_.push_back(&c);
}

void Engine::RemoveFromUpdates(Component& c) {
  auto it = updateSlots_.find(&c);
  if (it == updateSlots_.end()) return;
  // Blanked and not erased, so that the indices in updateSlots_ and a RunUpdates() loop in
  // progress stay right.
  updates_[it->second] = nullptr;
  updateSlots_.erase(it);
}

void Engine::DisableForDestruction(Component& c) {
  if (c.enableDelivered_) DeliverDisable(c);
}

void Engine::DeliverDisable(Component& c) {
  // Cleared before the hook, so that a reconcile from inside OnDisabled does not deliver it again.
  c.enableDelivered_ = false;
  RemoveFromUpdates(c);
  Ref<Component> self(&c);
  SafeCall("OnDisabled", [&] { c.OnDisabled(); });
  // By index, each a copy: an action may hand over further actions.
  for (size_t i = 0; self && i < c.disableActions_.size(); ++i) {
    const std::function<void()> action = c.disableActions_[i];
    SafeCall("WhenDisabled", action);
  }
}

void Engine::FinalDestroy(std::unique_ptr<GameObject> object) {
  // Disable hooks for the whole tree first, then destroy hooks. The hooks may add components or
  // children to the dying tree (index loops, fresh walks), and those get their hooks too.
  auto disableAll = [&] {
    bool any = false;
    for (GameObject* o : Subtree(*object))
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        // Read before the next call clears it. A true result makes the caller sweep again for
        // components that joined meanwhile.
        any |= c.enableDelivered_;
        DisableForDestruction(c);
      }
    return any;
  };
  // A tree with one enabled component normally takes two passes: the first runs its hooks, the
  // second finds none owed and breaks.
  for (int pass = 0; pass < kTeardownPasses; ++pass) {
    bool ranHooks = false;
    for (int sweep = 0; sweep < kTeardownPasses && disableAll(); ++sweep) ranHooks = true;
    for (GameObject* o : Subtree(*object))
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        StopAllRoutines(c);
        // A component whose object was never active has had no OnCreated, so it gets no
        // OnDestroyed either.
        if (c.created_ && !c.destroyDelivered_) {
          DisableForDestruction(c);  // joined during this sweep: still disabled first
          c.destroyDelivered_ = true;
          ranHooks = true;
          SafeCall("OnDestroyed", [&] { c.OnDestroyed(); });
        }
      }
    if (!ranHooks) break;
  }
  // From here on every handle to these objects reads as null, and no list keeps them.
  const std::vector<GameObject*> all = Subtree(*object);
  const std::unordered_set<const GameObject*> dying(all.begin(), all.end());
  for (GameObject* o : all) {
    for (auto& c : o->components_) {
      RemoveFromUpdates(*c);
      StopAllRoutines(*c);
      c->ReleaseAnchor();
    }
    o->ReleaseAnchor();
  }
  // Must come before the tree is freed, since the tests here and below read gameObject() from the
  // dying components.
  std::erase_if(canvases_, [&](Canvas* c) { return dying.count(&c->gameObject()) > 0; });
  for (auto& a : animators_)
    if (a && dying.count(&a->gameObject())) a = nullptr;
  object.reset();
}

void Engine::DestroyPending() {
  while (!pendingDestroy_.empty()) {
    // Hooks run by FinalDestroy() may call Destroy(), which appends to pendingDestroy_. The
    // moved-out batch keeps this loop valid, and the outer loop picks up the additions.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& o : batch) FinalDestroy(std::move(o));
  }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, std::function<void()> builder) { scenes_[std::move(name)] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
  if (busy_) LoadSceneAsync(name);
  else LoadNow(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' is not registered");
    // Both flags are set, so that a caller polling isDone() stops waiting.
    op->done_ = op->failed_ = true;
    return op;
  }
  pendingLoads_.emplace_back(name, op);
  return op;
}

void Engine::LoadNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Debug::LogError("Scene '" + name + "' is not registered");
    return;
  }
  const BusyFlag busy(busy_);  // hooks of the load that ask for another one get it deferred
  // The old scene goes first, so that the new scene's managers find no live predecessor.
  // Repeated, since the old scene's hooks may make new objects of that scene.
  for (int pass = 0; pass < kTeardownPasses; ++pass) {
    std::vector<GameObject*> old;
    for (auto& r : roots_)
      if (r->scene_ != PersistentScene) old.push_back(r.get());
    if (old.empty()) break;
    for (GameObject* o : old) Destroy(o);
    // Run now and not at the end of the frame, so that the old OnDestroyed hooks are over before
    // the builder makes anything.
    DestroyPending();
  }

  activeScene_ = name;
  ++sceneCounter_;
  {
    BuildScope scope(*this);
    SafeCall(("building scene " + name).c_str(), it->second);
  }
  // The scope has to be closed by now, since its end delivers OnEnabled and so fills
  // pendingStarts_.
  RunPendingStarts();
}

void Engine::RunSceneLoads() {
  // Loads asked for while these run (by the new scene's hooks) wait for the next frame.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  // Loads run in the order asked. With two in one frame, the second destroys what the first built,
  // except persistent objects.
  for (auto& [name, op] : loads) {
    LoadNow(name);
    // Also set when the builder threw, as LoadNow() only logs that.
    op->done_ = true;
  }
}

// ---------------------------------------------------------------- frame

void Engine::Post(std::function<void()> work) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(work));
}

void Engine::RunMainQueue() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(queueMutex_);
    // Swapped out under the lock and run without it: a callback that calls Post() would otherwise
    // lock the same non-recursive mutex again. What it posts waits for the next run.
    work.swap(queue_);
  }
  for (auto& w : work) SafeCall("main-thread callback", w);
}

bool Engine::RunPostedWorkUntil(const std::function<bool()>& done, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // The condition is tested before the clock, so finished work gives true even with zero seconds.
  // Time is checked only between batches, and a slow callback can overrun the limit.
  while (!done()) {
    if (Clock::now() >= end) return false;
    bool queued = false;
    {
      std::lock_guard lock(queueMutex_);
      queued = !queue_.empty();
    }
    // Answers from other threads arrive while this one waits.
    if (queued) RunMainQueue();
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void Engine::RunPendingStarts() {
  // Starts may enable further components; their starts run in the same pass.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      // A component disabled since it was queued is dropped unstarted; ReconcileComponent() queues
      // it again at its next enable.
      if (!c || c->started_ || !c->enableDelivered_ || c->owner_->marked_) continue;
      c->started_ = true;
      SafeCall("OnStarted", [&] { c->OnStarted(); });
    }
  }
}

void Engine::RunUpdates() {
  // Fixed beforehand, so a component enabled by an OnUpdate gets its first update in a later
  // frame, after its start.
  const size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updates_[i];
    if (!c || !c->started_ || !c->enableDelivered_ || c->owner_->marked_) continue;
    SafeCall("OnUpdate", [&] { c->OnUpdate(); });
  }
  // Compact the list, keeping the enable order.
  if (updateSlots_.size() * 2 < updates_.size()) {
    // Done when fewer than half the slots are live: 2 of 5 compacts (4 < 5), 3 of 6 does not. It
    // shifts indices, so it has to follow the loop.
    std::vector<Component*> kept;
    for (Component* c : updates_)
      if (c) {
        updateSlots_[c] = kept.size();
        kept.push_back(c);
      }
    updates_ = std::move(kept);
  }
}

void Engine::RegisterAnimator(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void Engine::UnregisterAnimator(Animator* a) {
  for (auto& p : animators_)
    if (p == a) p = nullptr;
}

void Engine::RunAnimators() {
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled() || a->gameObject().markedForDestruction()) continue;
    const double dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? clock_.unscaledDeltaTime() : clock_.deltaTime();
    SafeCall("Animator", [&] { a->Tick(dt); });
  }
  std::erase(animators_, nullptr);
}

void Engine::RegisterCanvas(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

std::vector<Canvas*> Engine::canvases() const {
  std::vector<Canvas*> drawOrder = canvases_;
  // The stable sort keeps canvases of equal sortingOrder in the order they were registered.
  std::stable_sort(drawOrder.begin(), drawOrder.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return drawOrder;
}

void Engine::UnregisterCanvas(Canvas* c) { std::erase(canvases_, c); }

// A component enabled by a widget press starts and updates in the same frame, because starts and
// updates follow the input. One enabled by an update, routine or animator starts in the next
// frame, unless a scene load at the end of this one runs the pending starts.
void Engine::Step(double unscaledDelta) {
  const BusyFlag busy(busy_);
  clock_.Advance(unscaledDelta);
  RunMainQueue();
  input_.BeginFrame();
  eventSystem_.Process(input_.frameEvents());
  RunPendingStarts();
  RunUpdates();
  RunRoutines();
  RunAnimators();
  DestroyPending();
  RunSceneLoads();
}

void Engine::NotifyPause(bool paused) {
  // The list of roots is a copy, so top-level objects made by a hook do not get this notice.
  for (GameObject* root : roots()) {
    for (auto* c : root->GetComponentsInChildren<Component>(false)) {
      Ref<Component> r(c);
      if (r && c->isActiveAndEnabled()) SafeCall("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
  }
}

void Engine::NotifyQuit() {
  for (GameObject* root : roots()) {
    for (auto* c : root->GetComponentsInChildren<Component>(false)) {
      Ref<Component> r(c);
      if (r && c->isActiveAndEnabled()) SafeCall("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
  }
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.owner_->activeInHierarchy() || owner.owner_->marked_ || !owner.owner_->born_) {
    Debug::LogWarning("Routine not started: " + owner.name() + " is not active");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = &owner;
  entry->routine = std::move(routine);
  // The entry is held by pointer, so this reference survives growth of routines_ when the first
  // step starts further routines.
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  // The first step runs inside this call, up to the first wait. A routine that ends there still
  // returns its id, but IsRoutineRunning() is already false for it.
  Resume(e);
  return {e.id};
}

void Engine::Resume(RoutineEntry& e) {
  // While this is set, the stop methods only flag the entry: freeing a coroutine frame whose code
  // is executing would be undefined behaviour. The reset then happens below, once the step has
  // returned.
  e.running = true;
  e.routine.handle().resume();
  e.running = false;
  if (auto failure = e.routine.handle().promise().failure) {
    // The local copy keeps the exception alive for the rethrow after the promise lets go of it.
    e.routine.handle().promise().failure = nullptr;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& ex) {
      Debug::LogError("Exception in routine of " + (e.owner ? e.owner->name() : std::string("a destroyed object")) + ": " + ex.what());
    } catch (...) {
      Debug::LogError("Exception in routine");
    }
    e.stopped = true;
  }
  if (e.stopped || e.routine.done()) {
    e.stopped = true;
    e.routine.Reset();
  }
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& e : routines_)
    if (e->id == handle.id && !e->stopped) {
      e->stopped = true;
      if (!e->running) e->routine.Reset();
    }
}

void Engine::StopAllRoutines(const Component& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner && !e->stopped) {
      e->stopped = true;
      e->owner = nullptr;  // the owner may be freed before a running step returns
      if (!e->running) e->routine.Reset();
    }
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
  return handle && std::any_of(routines_.begin(), routines_.end(), [&](auto& e) { return e->id == handle.id && !e->stopped; });
}

size_t Engine::runningRoutines() const {
  return size_t(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->stopped; }));
}

bool Engine::WaitOver(const RoutineWait& w) const {
  // Holds a routine back for the rest of the frame stored in its wait: with w.frame at 7, the
  // condition is first looked at in frame 8, even for a wait of zero seconds.
  if (clock_.frameCount() <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return clock_.time() - w.startedAt + kWaitEpsilon >= w.seconds;
    case RoutineWait::Kind::RealSeconds:
      return clock_.unscaledTime() - w.startedAt + kWaitEpsilon >= w.seconds;
    case RoutineWait::Kind::Until:
      // A missing condition counts as met, here and for While, so such a routine goes on at the
      // next frame and does not hang.
      return !w.condition || w.condition();
    case RoutineWait::Kind::While:
      return !w.condition || !w.condition();
  }
  return true;
}

void Engine::RunRoutines() {
  // Routines started during this pass have had their first step in StartRoutine() and lie beyond
  // this count.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || e.running) continue;
    // A condition belongs to the routine's frame: the frame must outlive its call even when the
    // condition stops the routine (running), and a condition that fails ends the routine.
    bool over = false, failed = true;
    e.running = true;
    SafeCall("routine wait condition", [&] {
      over = WaitOver(e.routine.handle().promise().wait);
      failed = false;
    });
    e.running = false;
    if (failed) e.stopped = true;
    if (e.stopped) {
      e.routine.Reset();
      continue;
    }
    if (over) Resume(e);
  }
  // The only place entries leave the list during play, so indices hold while the loop above runs
  // and stopped entries merely stay as empty shells.
  std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

// ---------------------------------------------------------------- camera

Vector3 Engine::ScreenToWorld(Vector2 s) const {
  // With the default 1080 by 1920 screen, 100 pixels a unit and the camera at the origin, (540,
  // 960) gives (0, 0) and (1080, 1920) gives (5.4, 9.6). WorldToScreen() is the inverse and
  // ignores z.
  return {(s.x - screenSize.x / 2) / pixelsPerUnit + cameraPosition.x, (s.y - screenSize.y / 2) / pixelsPerUnit + cameraPosition.y, 0};
}

Vector2 Engine::WorldToScreen(Vector3 w) const {
  return {(w.x - cameraPosition.x) * pixelsPerUnit + screenSize.x / 2, (w.y - cameraPosition.y) * pixelsPerUnit + screenSize.y / 2};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) { return Engine::current().ScreenToWorld(screen); }
Vector2 Camera::WorldToScreenPoint(Vector3 world) { return Engine::current().WorldToScreen(world); }

}  // namespace engine
