#pragma once
// Takes a player's feedback and posts it once to the game's backend. The popup stays up until the
// request has ended, whatever its result (a failure is not shown: the text is simply lost), and
// then hides. One popup object sends at most once: a second tap on send, while the request runs or
// after it, does nothing, and so does sending again after the popup was closed and shown again.
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupFeedback : public UIPopup {
 public:
  engine::Ref<engine::InputField> inputField;  // set in the scene

  // Bound to the send button.
  void OnSendClick();

  bool sent() const { return _sent; }

 private:
  engine::Routine SendData();

  bool _sent = false;
};

}  // namespace game
