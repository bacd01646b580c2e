#pragma once
// A bare quest reward popup filed in a popup registry of its own, so that tests see which item a
// claim presents: the popup's title label holds the item's title until the test takes it.
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/widgets.hpp"
#include "screens/quest_reward/ui_popup_quest_reward.hpp"
#include "ui/popups/popup_manager.hpp"

namespace test_support {

class QuestRewardScreen {
 public:
  explicit QuestRewardScreen(engine::Engine& e) {
    game::PopupManager* popups = nullptr;
    {
      engine::Engine::BuildScope scope(e);
      popups = e.Create("Popups")->AddComponent<game::PopupManager>();
      engine::GameObject* root = e.Create("QuestRewardPopup");
      popup = root->AddComponent<game::UIPopupQuestReward>();
      title = e.Create("Title", root)->AddComponent<engine::Label>();
      popup->text = title;
      root->SetActive(false);
    }
    game::PopupManager::File(popups->questRewardPopup, popup);
  }

  // The title shown since the last call, empty when the popup was not set up again.
  std::string TakeShown() {
    std::string shown = title->text();
    title->SetText("");
    return shown;
  }

  game::UIPopupQuestReward* popup = nullptr;
  engine::Label* title = nullptr;
};

}  // namespace test_support
