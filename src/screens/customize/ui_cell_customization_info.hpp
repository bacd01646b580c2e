#pragma once
// One owned item of the selected body part: its picture, name and bonus, a mark while it is worn
// and a badge while it is new. A tap wears it (taking off what that body part wore) or takes it off.
#include "data/content_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UICellCustomizationInfo : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> description;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> notification;
  engine::Ref<engine::GameObject> equipedObject;
  // The content item shown; points into the content.
  const CustomizeItem* _customizeItem = nullptr;

  void Setup(const CustomizeItem& item);
  void UpdateData();
  // The cell's button; fires EQUIPED_ITEM, on which the screen rebuilds its cells (this one too).
  void OnCellClick();
  void Equip();
  void Unequip();
};

}  // namespace game
