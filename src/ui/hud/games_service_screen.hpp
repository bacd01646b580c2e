#pragma once
// The games service's own achievements and leaderboards screens, as the desktop service shows them:
// a title and a plain list read from the service when the screen opens, and a close button. Each
// board and achievement is listed under its name in the player's language, or its id when the
// content does not know it, in the order of the content's tables.
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/games/games_service.hpp"

namespace game {

class GamesServiceScreen : public engine::Component {
 public:
  // Longer lists show their first entries and the number left out.
  static constexpr size_t kMaxLines = 30;

  // Set in the scene.
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> listText;

  void ShowAchievements();
  void ShowLeaderboards();
  void Close();

  // The list texts, one line per entry.
  static std::string AchievementLines(const std::vector<platform::AchievementState>& achievements);
  static std::string LeaderboardLines(const std::vector<platform::LeaderboardState>& boards);

 private:
  void Open(const std::string& title, const std::string& list);
};

}  // namespace game
