#pragma once
// A strip along the bottom of the screen that tells the player, in the game's language, that their
// progress is not being saved and why, for as long as that is so: the data folder cannot be
// written, or saving is off after a save that could not be opened or read.
#include "core/event_listeners.hpp"
#include "data/data_manager.hpp"
#include "engine/object.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UISavingNotice : public engine::Component {
 public:
  // Set in the scene: the strip (hidden while saving works) and its text.
  engine::Ref<engine::GameObject> strip;
  engine::Ref<engine::Label> text;

  // The notice's translation key for a trouble; null for none.
  static const char* KeyFor(DataManager::SaveTrouble trouble);
  // The notice for a trouble in the game's language (English when the content lacks the text);
  // empty for none.
  static std::string TextFor(DataManager::SaveTrouble trouble);

  // Shows the notice for the save's state now, in the current language.
  void Refresh();

 protected:
  // engine::Component hook, each time the notice's object is enabled: follows the language.
  void OnEnabled() override;
  // engine::Component hook, every frame: a save may fail, or succeed again, at any moment.
  void OnUpdate() override;

 private:
  DataManager::SaveTrouble shown_ = DataManager::SaveTrouble::None;
  EventListeners listeners_{*this};
};

}  // namespace game
