/*
 * Keeps the tree of objects, which own their children and components, and tells the engine when it
 * changes. A move hands ownership from the old parent, or the engine's root list, to the new one.
 * Changes that can switch a component on or off end in Reconcile or ReconcileComponent, but not
 * before the object is born or once it is marked for destruction.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

int GameObject::sceneId() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

bool GameObject::activeInHierarchy() const {
  if (!activeSelf_) return false;
  if (parent_) return parent_->activeInHierarchy();
  // A marked object may already have left its parent, so the value frozen at marking stands in for
  // its former ancestors.
  return marked_ ? frozenActive_ : true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (born_ && !marked_) engine_.Reconcile(*this);
}

uint32_t Component::ClassIdOf(const std::type_info& type) {
  static std::mutex guard;
  static std::unordered_map<std::type_index, uint32_t> ids;
  const std::lock_guard lock(guard);
  // The size is taken before the insert, so new classes get 0, 1, 2 and so on, and a known class
  // keeps its number. GameObject::Is indexes a table by these, and small numbers keep it short.
  return ids.try_emplace(type, uint32_t(ids.size())).first->second;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  const Component& attached = *c;
  c->classId_ = Component::ClassIdOf(typeid(attached));
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (born_ && !marked_) engine_.ReconcileComponent(*raw);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the child.
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->transform_.Moved();
  return owned;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || marked_) return;
  // Starts at the new parent itself, so an object cannot become its own parent either; a ring of
  // owners would be cut off from the scene.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Debug::LogWarning("SetParent: " + name_ + " cannot become a child of its own descendant");
      return;
    }
  // Read before the move, while the old parents still count.
  const Vector3 world = transform_.position();
  // Keeps the object alive while neither the old nor the new list owns it.
  std::unique_ptr<GameObject> self = parent_ ? parent_->DetachChild(this) : engine_.TakeRoot(this);
  if (!self) return;
  if (parent) {
    self->parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    self->scene_ = engine_.sceneCounter_;
    engine_.roots_.push_back(std::move(self));
  }
  transform_.Moved();
  if (keepWorldPosition) transform_.SetPosition(world);
  // Under an object that is being destroyed, it goes with that object at the end of the frame.
  if (parent && parent->marked_) {
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->marked_ = true;
      for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    return;
  }
  if (born_) engine_.Reconcile(*this);
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return int(i);
  return 0;
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
  // Moves one entry and keeps the others in order: A B C D with B sent last becomes A C D B.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

// An empty path gives the object itself. Each step takes the first child of that name and never
// goes back: if two children are called a and only the second has a child b, a/b finds nothing.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : at->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::SendMessage(const std::string& message) {
  bool any = false;
  Ref<GameObject> self(this);
  // Handlers may add components; walk by index over what exists now.
  const size_t count = components_.size();
  for (size_t i = 0; i < count && self; ++i) {
    Component* c = components_[i].get();
    auto it = c->messages_.find(message);
    if (it == c->messages_.end() || !c->isActiveAndEnabled()) continue;
    any = true;
    // Copied because a handler may register another for the same message and so grow the list
    // being walked; the new one first runs at the next message.
    auto handlers = it->second;
    for (auto& h : handlers) Engine::SafeCall(message.c_str(), h);
  }
  return any;
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->born_ && !owner_->marked_) owner_->engine_.ReconcileComponent(*this);
}

void Component::WhenDisabled(std::function<void()> action) { disableActions_.push_back(std::move(action)); }

void Component::OnMessage(const std::string& message, std::function<void()> handler) {
  messages_[message].push_back(std::move(handler));
}

// The routine calls go through the owner, so the component must be attached first; its constructor
// is too early.
RoutineHandle Component::StartRoutine(Routine routine) { return owner_->engine_.StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { owner_->engine_.StopRoutine(handle); }
void Component::StopAllRoutines() { owner_->engine_.StopAllRoutines(*this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return owner_->engine_.IsRoutineRunning(handle); }

}  // namespace engine
