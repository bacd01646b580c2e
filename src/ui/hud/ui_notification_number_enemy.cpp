#include "ui/hud/ui_notification_number_enemy.hpp"

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/installed_content.hpp"

namespace game {

void UINotificationNumberEnemy::OnCreated() { OnMessage("Hide", [this] { Hide(); }); }

void UINotificationNumberEnemy::OnEnabled() {
  EventBroker::RegisterEvent(EventManagerEnum::LANGUAGE_CHANGED,
                             EventBroker::EventCallback<>::Of<&UINotificationNumberEnemy::UpdateData>(this));
}

void UINotificationNumberEnemy::OnDisabled() {
  EventBroker::UnregisterEvent(EventManagerEnum::LANGUAGE_CHANGED,
                               EventBroker::EventCallback<>::Of<&UINotificationNumberEnemy::UpdateData>(this));
}

void UINotificationNumberEnemy::Setup(int amount) {
  _amount = amount;
  UpdateData();
  if (gameObject().activeSelf()) {
    // A close asked for in the same frame (a level change: close, then the new count) is overtaken:
    // the later of the two requests decides what the counter ends as.
    if (engine::Animator* a = animator.get()) {
      a->ResetTrigger(AnimationHash::Close);
      a->SetTrigger(AnimationHash::Change);
    }
  } else {
    gameObject().SetActive(true);
  }
}

void UINotificationNumberEnemy::UpdateData() {
  if (engine::Label* label = textCut.get()) label->SetText(InstalledContent::Translations().t("enemy.unlock", _amount));
}

void UINotificationNumberEnemy::Close() {
  if (engine::Animator* a = animator.get()) {
    a->ResetTrigger(AnimationHash::Change);
    a->SetTrigger(AnimationHash::Close);
  }
}

void UINotificationNumberEnemy::Hide() { gameObject().SetActive(false); }

}  // namespace game
