#include "screens/rating/ui_popup_feedback.hpp"

#include <memory>
#include <string>

#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "platform/http/http_client.hpp"
#include "platform/service_slot.hpp"

namespace game {

void UIPopupFeedback::OnSendClick() {
  if (_sent) return;
  _sent = true;
  StartRoutine(SendData());
}

engine::Routine UIPopupFeedback::SendData() {
  const engine::InputField* field = inputField.get();
  const std::string text = field ? field->text() : std::string();
  const SaveData* save = DataManager::SaveInUse();
  const std::string userId = save && save->userId ? *save->userId : std::string();
  std::shared_ptr<platform::HttpRequest> request;
  if (platform::HttpClient* http = platform::ServiceSlot<platform::HttpClient>::get())
    request = Config::SendFeedback(*http, userId, text);
  // Without a client there is nothing to wait for: the same as a request that failed at once.
  auto finished = engine::WaitUntil([&request] { return !request || request->done(); });
  co_await finished;
  Hide();
}

}  // namespace game
