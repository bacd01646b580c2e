#pragma once
// The customization screen: the hero's six body parts, the owned items of the selected part (worn
// first, then new ones) and the running quest with its progress and, once finished, its claim.
// Every redraw is built from the save, so the screen keeps no state of its own: the selected body
// part is the save's lastOpenCategory.
#include <vector>

#include "core/event_listeners.hpp"
#include "data/save/customize_category.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UICellCustomizationBodyPart;

class UIPopupCustomize : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> bubbleText;
  engine::Ref<engine::Label> progressText;
  engine::Ref<engine::GameObject> progressObject;
  engine::Ref<engine::Image> progressSlider;  // a bar filled with the quest's share done
  engine::Prefab customizeInfoTemplate;       // a copy holds a UICellCustomizationInfo
  std::vector<engine::Ref<UICellCustomizationBodyPart>> bodyParts;
  engine::Ref<engine::GameObject> itemsContainer;
  engine::Ref<engine::Label> containerTitleText;
  engine::Ref<engine::GameObject> noItemsObject;
  engine::Ref<engine::GameObject> questFinishedObject;
  engine::Ref<engine::GameObject> questInfo;
  engine::Ref<engine::GameObject> allItemsAcquiredInfoObject;

  void ChangeCategory(CustomizeCategory category);
  // Redraws everything; the quest counters call it on each counted step, also while closed.
  void UpdateData();
  // The claim button of a finished quest.
  void ClaimItem();

 protected:
  void OnEnabled() override;

 private:
  void UpdateBodyParts();
  void SetProgressText();
  void SetBubbleText();
  void PopulateItems();
  // Shows the quest block or, when it has nothing to show, the all-items notice in its place.
  bool ShowQuestBlock(bool questShown);

  EventListeners listeners_{*this};
};

}  // namespace game
