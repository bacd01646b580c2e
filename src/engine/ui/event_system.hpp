#pragma once
// Pointer hit tests over the interface (in draw order) and the world's colliders, and the routing
// of presses, drags, wheel turns, keys and text to the widgets.
#include <map>
#include <vector>

#include "engine/input.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

class Engine;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}

  // Every pointer target under a screen point, top-most first: interface elements, then colliders.
  std::vector<GameObject*> RaycastAll(Vector2 screen) const;
  // Whether the mouse (pointer -1) or the finger with this id is over an interface element or an
  // enabled collider.
  bool IsPointerOverGameObject(int pointer = -1) const;

  // Screen pixels to a canvas's world space and back.
  Vector3 ScreenToCanvasWorld(const GameObject& canvasRoot, Vector2 screen) const;
  Vector2 CanvasWorldToScreen(const GameObject& canvasRoot, Vector3 world) const;
  // The screen point at the centre of an interface object, if it is on a canvas.
  bool ScreenCenterOf(const GameObject& object, Vector2& out) const;

  // Handles this frame's input events (called by the engine in the input phase).
  void Process(const std::vector<InputEvent>& events);

  Ref<InputField> focused;

 private:
  struct Press {
    Ref<Component> target;   // the widget pressed
    Ref<ScrollRect> scroll;  // the scroll view under the press, dragged when the pointer moves
    Vector2 start, last;
    bool dragging = false;
  };
  std::vector<GameObject*> HitInterface(Vector2 screen) const;
  Component* PressTarget(GameObject* hit) const;
  bool HandleOpenDropdown(Vector2 screen);
  void Focus(InputField* field);

  Engine& engine_;
  std::map<int, Press> presses_;
};

}  // namespace engine
