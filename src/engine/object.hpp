#pragma once
// Scene objects and their components.
//
// A `GameObject` has a name, a parent, children, an active flag and components. Components receive
// the life-cycle hooks below; the engine calls them, never the game. Destruction is deferred to the
// end of the frame: a destroyed object leaves its parent's children at once, gets no further start
// or update, and is disabled and destroyed after the frame's animators have run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/transform.hpp"

namespace engine {

class Engine;
class Component;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (null: to the top level of its scene). Keeps the local
  // placement unless `keepWorldPosition` is set.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  GameObject* root();
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  // The first child with this name, or a path of child names joined by '/'.
  GameObject* Find(std::string_view path) const;
  int siblingIndex() const;
  void SetAsLastSibling();

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activating an active object (or deactivating an inactive one) does nothing.
  void SetActive(bool active);

  bool markedForDestruction() const { return marked_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (Is<T>(*c)) return As<T>(c.get());
    return nullptr;
  }
  // Searches this object, then its children depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls every handler that a component of this object registered under `message`
  // (animation events). Returns whether there was any.
  bool SendMessage(const std::string& message);

  // Which scene the object's top-level ancestor belongs to (-1: kept across loads).
  int sceneId() const;

 private:
  friend class Engine;
  friend class Component;
  GameObject(Engine& engine, std::string name);

  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (Is<T>(*c)) out.push_back(As<T>(c.get()));
    for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
  }
  // Whether a component is a T. The answer depends on the component's class alone, so it is kept
  // per class id: each pair of classes costs one dynamic_cast, the first time it is asked.
  template <class T>
  static bool Is(const Component& c);
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }
  std::unique_ptr<GameObject> DetachChild(GameObject* child);

  Engine& engine_;
  std::string name_;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool born_ = false;          // hooks may run (the builder that made it has finished)
  bool marked_ = false;        // destroyed, waiting for the end of the frame
  bool frozenActive_ = false;  // activeInHierarchy at the moment it was marked
  int scene_ = 0;              // meaningful on top-level objects only
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name(); }

  // A disabled component gets no enable, start or update hooks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enableDelivered_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Starts a routine owned by this component; its first segment runs at once. Refused (and
  // logged) when the owner is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Runs `action` right after every OnDisabled of this component, the one before destruction
  // included, for as long as the component lives; actions run in the order they were given. For a
  // member that undoes, on its own, what OnEnabled set up through it (event listeners): the member
  // hands over its action once, from its constructor.
  void WhenDisabled(std::function<void()> action);

 protected:
  Component() = default;

  // --- life-cycle hooks, called by the engine ---
  // Once, the first time the owner is active in the hierarchy (at scene load: after the whole
  // scene has been built), before the first OnEnabled.
  virtual void OnCreated() {}
  // Each time the component becomes active and enabled. Components register event listeners here.
  virtual void OnEnabled() {}
  // Once, before the first OnUpdate; for a loaded scene, after every object of it exists.
  virtual void OnStarted() {}
  // Once a frame while active and enabled, in enable order.
  virtual void OnUpdate() {}
  // Each time the component stops being active and enabled, and before it is destroyed; its
  // WhenDisabled actions run right after.
  virtual void OnDisabled() {}
  // Once, when the owner is destroyed (only if OnCreated ran).
  virtual void OnDestroyed() {}
  // App notices: going to the background (true) or back (false); quitting.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Registers a handler for an animation event (or any message) sent to the owner.
  void OnMessage(const std::string& message, std::function<void()> handler);

 private:
  friend class Engine;
  friend class GameObject;

  // A small number per component class, given when the component is attached.
  static uint32_t ClassIdOf(const std::type_info& type);

  GameObject* owner_ = nullptr;
  uint32_t classId_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool destroyDelivered_ = false;
  std::unordered_map<std::string, std::vector<std::function<void()>>> messages_;
  std::vector<std::function<void()>> disableActions_;
};

template <class T>
bool GameObject::Is(const Component& c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;
  } else {
    thread_local std::vector<uint8_t> answers;  // by class id: 0 not asked yet, 1 is a T, 2 is not
    if (c.classId_ >= answers.size()) answers.resize(c.classId_ + 1, 0);
    uint8_t& answer = answers[c.classId_];
    if (answer == 0) answer = dynamic_cast<const T*>(&c) ? 1 : 2;
    return answer == 1;
  }
}

}  // namespace engine
