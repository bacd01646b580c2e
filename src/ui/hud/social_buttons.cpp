/*
 * Shows or hides both buttons by the sign-in state and passes their presses to the services
 * screen. The state is read on each DATA_LOADED, so a later change shows only after another
 * UpdateData.
 */
#include "ui/hud/social_buttons.hpp"

#include "data/data_manager.hpp"

namespace game {

void SocialButtons::OnEnabled() { listeners_.Listen<&SocialButtons::UpdateData>(EventManagerEnum::DATA_LOADED, this); }

void SocialButtons::UpdateData() {
  const DataManager* manager = DataManager::Instance.get();
  const bool signedIn = manager && manager->SocialActivated();
  for (const auto* button : {&leaderBoardsButton, &upgradeButton})
    if (engine::GameObject* o = button->get()) o->SetActive(signedIn);
}

void SocialButtons::OpenAchievementsUI() {
  if (GamesServiceScreen* screen = servicesScreen.get()) screen->ShowAchievements();
}

void SocialButtons::ShowLeaderboardUI() {
  if (GamesServiceScreen* screen = servicesScreen.get()) screen->ShowLeaderboards();
}

}  // namespace game
