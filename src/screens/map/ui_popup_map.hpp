#pragma once
// The map: one button per level of the content on the nodes of a drawn map, in a scroll view that
// opens on the level being played. The buttons are made afresh at every opening, so they always
// show the current save. The map has its own music; closing it brings the landscape's ambience back.
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupMap : public UIPopup {
 public:
  static constexpr const char* kScrollToTargetEvent = "ScrollToTarget";

  // Set in the scene.
  engine::Ref<engine::GameObject> containerMap;  // the parent of the level buttons
  engine::Ref<engine::GameObject> templateMap;   // its children mark the nodes, in order
  engine::Prefab buttonMapTemplate;              // a copy holds a UIButtonMap
  engine::Ref<engine::ScrollRect> scrollRect;

  // The current level's button, set while the buttons are made.
  engine::Ref<engine::GameObject> target;
  // The nodes' anchored positions, read at the first opening.
  std::optional<std::vector<engine::Vector2>> mapCoords;

  void Show() override;
  void Close() override;
  // Brings the current level's button to the middle of the view; sent by the open animation.
  void ScrollToTarget();

 protected:
  void OnCreated() override;

 private:
  void SetupButtons();
};

}  // namespace game
