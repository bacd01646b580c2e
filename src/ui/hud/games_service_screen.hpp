#pragma once
// The games service's own achievements and leaderboards screens, as the desktop service shows them:
// a popup of the game with a title and one row per board or achievement goal, read when it opens.
// Every board the game reports to and every goal of the content is listed, in the content's order
// and under its name in the player's language, whether the service has heard of it yet or not;
// what the service holds and the content does not list comes last, under its id.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/games/games_service.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

// What one row shows.
struct GamesServiceRow {
  enum class Kind { Board, Unlocked, Locked };
  Kind kind = Kind::Locked;
  std::string name;
  std::string value;               // a board's best score, or the word of an unlocked goal
  std::string detail;              // a board's last score, or how far a locked goal has come
  std::optional<double> progress;  // a locked goal's bar, 0 to 1
  bool dimmed = false;             // a locked goal, a board without a score

  friend bool operator==(const GamesServiceRow&, const GamesServiceRow&) = default;
};

// One row on screen: a dark cell with an icon, the name, the value on the right and, under the
// name, either the detail or a progress bar carrying it. Dimmed rows are drawn grey.
class GamesServiceRowView : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Image> background, icon, barFill;
  engine::Ref<engine::Label> nameText, valueText, detailText, barText;
  engine::Ref<engine::GameObject> bar;
  engine::Sprite boardIcon, unlockedIcon, lockedIcon;

  void Show(const GamesServiceRow& row);
};

class GamesServiceScreen : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> emptyText;  // stands in for an empty list, or for no service
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::GameObject> list;  // the scroll view's content, which holds the rows
  engine::Prefab rowTemplate;
  float rowStep = 0;  // from one row's top to the next one's

  void ShowAchievements();
  void ShowLeaderboards();

  static std::vector<GamesServiceRow> AchievementRows(const std::vector<platform::AchievementState>& achievements);
  static std::vector<GamesServiceRow> LeaderboardRows(const std::vector<platform::LeaderboardState>& boards);

  // The rows on screen now, in order.
  std::vector<const GamesServiceRowView*> Rows() const;

 private:
  void Open(const std::string& title, const std::vector<GamesServiceRow>& rows, const std::string& whenEmpty);
};

}  // namespace game
