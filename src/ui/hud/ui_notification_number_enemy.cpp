#include "ui/hud/ui_notification_number_enemy.hpp"

#include "core/animation_hash.hpp"
#include "data/installed_content.hpp"

namespace game {

void UINotificationNumberEnemy::OnCreated() { OnMessage("Hide", [this] { Hide(); }); }

void UINotificationNumberEnemy::OnEnabled() {
  listeners_.Listen<&UINotificationNumberEnemy::UpdateData>(EventManagerEnum::LANGUAGE_CHANGED, this);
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
  // A hidden counter has nothing to close. Its animator would keep the trigger and play the close
  // the moment the counter next appears (the first kill after a rebuild).
  if (!gameObject().activeInHierarchy()) return;
  if (engine::Animator* a = animator.get()) {
    a->ResetTrigger(AnimationHash::Change);
    a->SetTrigger(AnimationHash::Close);
  }
}

void UINotificationNumberEnemy::Hide() { gameObject().SetActive(false); }

}  // namespace game
