#pragma once
// One body part on the customization screen: the picture of the item worn there (a plus sign when
// none), a badge while a new item of that part waits, and the highlight of the selected part.
#include "core/event_listeners.hpp"
#include "data/save/customize_category.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UICellCustomizationBodyPart : public engine::Component {
 public:
  // Set in the scene.
  CustomizeCategory category = CustomizeCategory::Head;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> plusIcon;
  engine::Ref<engine::GameObject> notification;
  engine::Ref<engine::GameObject> selectedObject;

  void UpdateData();
  void Deselect();
  void Select();
  // The cell's button: selects this body part on the screen.
  void OnBodyPartClick();

 protected:
  void OnEnabled() override;

 private:
  EventListeners listeners_{*this};
};

}  // namespace game
