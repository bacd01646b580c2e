/*
 * Turns raw pointer, wheel, key and text events into hits, presses, scrolling and edits. A screen
 * point is mapped into the world space of each outermost canvas, the object trees are walked in
 * hierarchy order, and the reversed result puts the front-most hit first. Process keeps one Press
 * per pointer from down to up, so a click needs both ends to resolve to the same widget, while
 * keys and text follow the shared focus instead. An open dropdown is asked before anything else
 * and swallows the press.
 */
#include "engine/ui/event_system.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace engine {
namespace {

constexpr float kDragThreshold = 12;  // pixels a press may move and still be a click
constexpr float kWheelStep = 120;     // view units per wheel notch

// One enabled component is enough: a Graphic with raycastTarget on, or any Selectable. A
// Selectable counts even when not interactable, so a greyed widget still covers what lies behind
// it.
bool Hittable(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<const Selectable*>(c.get())) return true;
  }
  return false;
}

bool InsideRect(const GameObject& o, Vector3 world) {
  // A widget scaled to nothing (hidden by an animation) covers no point, not the whole plane.
  const Affine toWorld = o.transform().localToWorld();
  if (!toWorld.invertible()) return false;
  const Vector3 local = toWorld.Inverse().Apply(world);
  return o.transform().rect().Contains(local.xy());
}

// Inside every enabled mask above the object.
bool InsideMasks(const GameObject& o, Vector3 world) {
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    auto* m = p->GetComponent<Mask>();
    if (m && m->isActiveAndEnabled() && !InsideRect(*p, world)) return false;
  }
  return true;
}

// Visits a parent before its children and siblings in child order, so later entries lie in front.
// Children are tested even when the parent's own rectangle is missed, since a child may stick out
// of it; only a Mask cuts it off.
void CollectHits(GameObject& o, Vector3 world, std::vector<GameObject*>& hits) {
  if (!o.activeInHierarchy()) return;
  if (o.transform().isRect() && Hittable(o) && InsideRect(o, world) && InsideMasks(o, world)) hits.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) CollectHits(*o.child(i), world, hits);
}

void CollectColliders(GameObject& o, Vector3 world, std::vector<GameObject*>& hits) {
  if (!o.activeInHierarchy()) return;
  if (auto* c = o.GetComponent<BoxCollider2D>(); c && c->isActiveAndEnabled() && c->ContainsWorldPoint(world))
    hits.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) CollectColliders(*o.child(i), world, hits);
}

// No group at or above the object holds its presses back.
bool GroupsTakePresses(const GameObject& object) {
  // A disabled group is passed over, and a single enabled one that is not interactable blocks the
  // press however far up it sits.
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled() && !group->interactable)
      return false;
  return true;
}

// The top-most canvas above an object (nested canvases share their root's screen mapping), or the
// object's own top when it is on no canvas.
const GameObject& CanvasRootOf(const GameObject& object) {
  const GameObject* top = nullptr;
  for (const GameObject* p = &object; p; p = p->parent())
    if (p->GetComponent<Canvas>()) top = p;
  if (top) return *top;
  const GameObject* o = &object;
  while (o->parent()) o = o->parent();
  return *o;
}

}  // namespace

// Scales the pixel position into the root's rectangle, then into the world. With r.x = -960, a
// width of 1920 and a screen 1280 wide, pixel 320 gives -960 + 320 / 1280 * 1920 = -480.
Vector3 EventSystem::ScreenToCanvasWorld(const GameObject& canvasRoot, Vector2 screen) const {
  const Rect r = canvasRoot.transform().rect();
  const Vector2 size = engine_.screenSize;
  const Vector3 local{r.x + screen.x / size.x * r.width, r.y + screen.y / size.y * r.height, 0};
  return canvasRoot.transform().TransformPoint(local);
}

Vector2 EventSystem::CanvasWorldToScreen(const GameObject& canvasRoot, Vector3 world) const {
  const Rect r = canvasRoot.transform().rect();
  const Vector3 local = canvasRoot.transform().InverseTransformPoint(world);
  const Vector2 size = engine_.screenSize;
  if (r.width == 0 || r.height == 0) return {};
  return {(local.x - r.x) / r.width * size.x, (local.y - r.y) / r.height * size.y};
}

bool EventSystem::ScreenCenterOf(const GameObject& object, Vector2& out) const {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  // An object without a rect goes through the world camera even under a canvas; a rect object on
  // no canvas has no screen mapping, so `out` stays untouched.
  if (!canvas || !object.transform().isRect()) {
    if (object.transform().isRect()) return false;
    out = engine_.WorldToScreen(object.transform().position());
    return true;
  }
  Vector3 corners[4];
  object.transform().GetWorldCorners(corners);
  const Vector3 mid = Vector3::Lerp(corners[0], corners[2], 0.5f);
  out = CanvasWorldToScreen(CanvasRootOf(object), mid);
  return true;
}

std::vector<GameObject*> EventSystem::HitInterface(Vector2 screen) const {
  std::vector<GameObject*> drawOrder;
  const std::vector<Canvas*> canvases = engine_.canvases();
  for (Canvas* c : canvases) {
    GameObject& root = c->gameObject();
    if (root.parent() && root.parent()->GetComponentInParent<Canvas>()) continue;  // nested: drawn with its root
    if (!c->isActiveAndEnabled()) continue;
    CollectHits(root, ScreenToCanvasWorld(root, screen), drawOrder);
  }
  // Collected back to front, returned front to back: callers take front() as the object that gets
  // the event.
  return {drawOrder.rbegin(), drawOrder.rend()};
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<GameObject*> hits = HitInterface(screen);
  const Vector3 world = engine_.ScreenToWorld(screen);
  for (GameObject* root : engine_.roots()) CollectColliders(*root, world, hits);
  return hits;
}

bool EventSystem::IsPointerOverGameObject(int pointer) const {
  Vector2 at = engine_.input().mousePosition();
  // A negative id reads the mouse position. A finger id that is not among the current touches is
  // over nothing.
  if (pointer >= 0) {
    bool found = false;
    for (const Touch& t : engine_.input().touches())
      if (t.fingerId == pointer) {
        at = t.position;
        found = true;
      }
    if (!found) return false;
  }
  return !RaycastAll(at).empty();
}

// Climbs from the hit to the nearest enabled Selectable, so pressing a button's picture presses
// the button. The search ends there: if a group blocks that widget the result is null, not a
// widget further out.
Component* EventSystem::PressTarget(GameObject* hit) const {
  for (GameObject* o = hit; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
        return GroupsTakePresses(*o) ? s : nullptr;
  return nullptr;
}

void EventSystem::Focus(InputField* field) {
  InputField* old = focused.get();
  // Without this, pressing the field already being edited would raise onEndEdit.
  if (old == field) return;
  if (old) {
    old->focused = false;
    const std::string text = old->text();
    Engine::SafeCall("onEndEdit", [&] { old->onEndEdit.Invoke(text); });
  }
  focused = Ref<InputField>(field);
  if (field) field->focused = true;
}

bool EventSystem::HandleOpenDropdown(Vector2 screen) {
  // An open dropdown's option rows lie below it, one row per option, each as tall as the dropdown.
  const std::vector<Canvas*> canvases = engine_.canvases();
  for (Canvas* c : canvases) {
    for (Dropdown* d : c->gameObject().GetComponentsInChildren<Dropdown>()) {
      if (!d->expanded) continue;
      const Vector3 world = ScreenToCanvasWorld(CanvasRootOf(d->gameObject()), screen);
      const Vector3 local = d->transform().InverseTransformPoint(world);
      const Rect r = d->transform().rect();
      // Rows count downward from the bottom edge. With r.y = -20 and height 40, local.y = -70
      // gives 50 / 40 = 1.25, so row 1. A point inside the dropdown, local.y = 10, gives -0.75;
      // floor makes it -1, where a plain cast would pick row 0.
      const int row = r.height > 0 ? int(std::floor((r.y - local.y) / r.height)) : -1;
      const bool takes = GroupsTakePresses(d->gameObject());
      if (takes && local.x >= r.x && local.x <= r.xMax() && row >= 0 && row < int(d->options().size())) {
        Engine::SafeCall("Dropdown", [&] { d->SetValue(row); });
      }
      // Any press closes the list, on a row or not. Returning true keeps it from being recorded as
      // a Press, so its release cannot toggle the dropdown open again.
      d->expanded = false;
      return true;
    }
  }
  return false;
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown: {
        if (HandleOpenDropdown(e.position)) break;
        auto hits = HitInterface(e.position);
        Press p;
        p.start = p.last = e.position;
        if (!hits.empty()) {
          p.target = Ref<Component>(PressTarget(hits.front()));
          p.scroll = Ref<ScrollRect>(hits.front()->GetComponentInParent<ScrollRect>());
        }
        // A target that is not an InputField casts to null, so pressing elsewhere ends the current
        // edit.
        Focus(dynamic_cast<InputField*>(p.target.get()));
        presses_[e.pointer] = p;
        break;
      }
      case InputEvent::Type::PointerMove: {
        auto it = presses_.find(e.pointer);
        if (it == presses_.end()) break;
        Press& p = it->second;
        // Once set, dragging stays set, so moving back to the start does not make it a click
        // again. A move of (5, 12) is 13 long and drags; exactly 12 does not.
        if (std::hypot(e.position.x - p.start.x, e.position.y - p.start.y) > kDragThreshold) p.dragging = true;
        if (p.dragging && p.scroll) {
          GameObject& view = p.scroll->view();
          const GameObject& top = CanvasRootOf(view);
          // Both points are taken into the view's local space so that the difference is in the
          // units ScrollBy expects, whatever the canvas scale.
          const float from = view.transform().InverseTransformPoint(ScreenToCanvasWorld(top, p.last)).y;
          const float to = view.transform().InverseTransformPoint(ScreenToCanvasWorld(top, e.position)).y;
          p.scroll->ScrollBy(to - from);
        }
        // Updated below the threshold too, so the scroll starts from the latest position and does
        // not jump by the distance already covered.
        p.last = e.position;
        break;
      }
      case InputEvent::Type::PointerUp: {
        auto it = presses_.find(e.pointer);
        if (it == presses_.end()) break;
        // Copied because the erase destroys the map's entry; the press is forgotten before any
        // listener runs.
        Press p = it->second;
        presses_.erase(it);
        if (p.dragging || !p.target) break;
        auto hits = HitInterface(e.position);
        // Sliding off the widget before release cancels the click, even within the drag threshold.
        if (hits.empty() || PressTarget(hits.front()) != p.target.get()) break;
        Component* t = p.target.get();
        Engine::SafeCall("widget press", [&] {
          if (auto* b = dynamic_cast<Button*>(t)) b->Press();
          else if (auto* tg = dynamic_cast<Toggle*>(t)) tg->Press();
          else if (auto* d = dynamic_cast<Dropdown*>(t)) d->Press();
        });
        break;
      }
      case InputEvent::Type::Wheel: {
        auto hits = HitInterface(engine_.input().mousePosition());
        if (hits.empty()) break;
        // The sign is flipped: one notch of +1 scrolls by -120.
        if (auto* s = hits.front()->GetComponentInParent<ScrollRect>()) s->ScrollBy(-e.wheel * kWheelStep);
        break;
      }
      case InputEvent::Type::KeyDown:
        if (InputField* f = focused.get()) {
          if (e.key == Key::Backspace) f->Backspace();
          else if (e.key == Key::Enter || e.key == Key::Escape) Focus(nullptr);
        }
        break;
      case InputEvent::Type::Text:
        if (InputField* f = focused.get(); f && f->interactable) f->Insert(e.text);
        break;
      case InputEvent::Type::FrameBreak:
        break;
    }
  }
}

}  // namespace engine
