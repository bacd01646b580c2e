#pragma once
// Shows a translation key's text on the label of its object and gives the label the font and
// material of the current language. Updates when enabled and whenever the language changes.
#include <string>

#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class Translator : public engine::Component {
 public:
  std::string textString;  // the key; empty for a label that only needs its font switched
  bool wave = false;       // wrap the text in the wave animation tags

  void UpdateText();

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  engine::Label* _textComponent = nullptr;
  std::string _originalFont;
  std::string _originalMaterial;
  EventListeners listeners_{*this};
};

}  // namespace game
