#pragma once
// Presents the customization item just won. The item is already owned when the popup opens, so
// closing it, by its claim button or otherwise, changes nothing but the screen.
#include <optional>

#include "core/event_listeners.hpp"
#include "data/content_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupQuestReward : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Label> textDescription;
  engine::Ref<engine::GameObject> claimButton;
  engine::Ref<engine::Label> claimButtonText;

  // Fills the popup with the item and opens it (again, when already open: no second open sound).
  void Setup(const CustomizeItem& item);
  // The claim button runs both, in this order.
  void OnClaimClick();
  void Claim() { Close(); }
  void Close() override;
  // Shows the item's texts in the current language.
  void UpdateTexts();

 protected:
  void OnEnabled() override;

 private:
  std::optional<CustomizeItem> item_;
  EventListeners listeners_{*this};
};

}  // namespace game
