#pragma once
// The two games-service buttons of the main screen, shown only when the sign-in at start-up
// succeeded. They open the service's own achievements and leaderboards screens.
#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/hud/games_service_screen.hpp"

namespace game {

class SocialButtons : public engine::Component {
 public:
  // Set in the scene. `upgradeButton` is the achievements button.
  engine::Ref<engine::GameObject> leaderBoardsButton, upgradeButton;
  engine::Ref<GamesServiceScreen> servicesScreen;

  void UpdateData();
  void OpenAchievementsUI();
  void ShowLeaderboardUI();

 protected:
  void OnEnabled() override;

 private:
  EventListeners listeners_{*this};
};

}  // namespace game
