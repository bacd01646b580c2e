#pragma once
// Asks a player who enjoys the game to rate it, and takes them to the game's page in the store.
#include <string>

#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupRate : public UIPopup {
 public:
  static constexpr const char* kStoreLinkPrefix = "market://details?id=";
  // The game's page in the store, from the configured store id.
  static std::string StoreLink();

  // Bound to the rate button: marks the prompt answered for good, opens the store page through the
  // platform (which decides what the link does when no store app is there) and closes.
  void ButtonRate();
};

}  // namespace game
