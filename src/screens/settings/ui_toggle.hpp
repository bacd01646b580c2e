#pragma once
// A switch of the settings screen with the two objects that show its state: the first while it is
// on, the second while it is off (either may be absent).
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

struct UIToggle {
  UIToggle(engine::Ref<engine::Toggle> toggle, engine::Ref<engine::GameObject> onObject,
           engine::Ref<engine::GameObject> offObject)
      : toggle(toggle), onObject(onObject), offObject(offObject) {}

  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::GameObject> onObject;
  engine::Ref<engine::GameObject> offObject;
};

}  // namespace game
