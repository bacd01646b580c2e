// The names the games service's screens give the service's board and achievement ids, found
// through the content's tables: one per board the game reports to, one per achievement kind with
// its goal, none for what the content does not list.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/forgehud_rig.hpp"
#include "ui/hud/games_service_names.hpp"
#include "ui/hud/games_service_screen.hpp"

namespace {

using game::AchievementType;

// Every test gets a new fixture, so each starts with a fresh rig and the same content. SetUp
// supplies the two halves of a name, texts by translation key and ids by content table. The tests
// then go from a service id back to the content entry that holds it, and from there to the text.
class GamesServiceNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The placeholders differ by template: in the enemy text {0} is the goal and {1} the name, in
    // the upgrade text it is the other way round. "{1}: chop {0}" with goal 50 and the text of
    // enemy_3 gives "Old Oak: chop 50". There is no text for total_gems, which the content below
    // does list.
    table["en"] = {{"games_service.board.total_trees", "Enemies chopped"},
                   {"games_service.board.total_upgrades", "Upgrades bought"},
                   {"games_service.achievement.enemy", "{1}: chop {0}"},
                   {"games_service.achievement.upgrade", "{0}: level {1}"},
                   {"games_service.achievement.total_upgrades", "Upgrade levels in all: {0}"},
                   {"games_service.achievement.soft_reset", "Soft resets: {0}"},
                   {"games_service.achievement.community", "Visit the community"},
                   {"games_service.achievement.all_items", "All items: {0}"},
                   {"games_service.unlocked", "done"},
                   {"games_service.percent", "{0}%"},
                   {"games_service.goal_progress", "{0} of {1}"},
                   {"games_service.last_score", "last {0}"},
                   {"games_service.no_scores", "no score"},
                   {"upgrades.max_damage.text", "Maximum damage"},
                   {"upgrades.fitness.text", "Fitness"},
                   {"items.title.head", "Head"},
                   {"items.title.legs", "Legs"},
                   {"enemy_3", "Old Oak"}};
    // The table is passed by address, so it is a fixture member and not a local of SetUp: the
    // lookups happen later, in the test bodies.
    rig.dataManager->translations.Install(&table);
    game::InstalledContent::Current().translations = &rig.dataManager->translations;
    // Edits must go to the data manager's content, because that is what InstalledContent points
    // at; the rig's own `content` was only the source it was filled from.
    game::GameData& content = *rig.dataManager->gameData->gameData;
    // The service's ids differ from the game's keys, as on the phone.
    content.leaderboard = std::vector<game::Leaderboard>{{"total_trees", "lb_trees", ""},
                                                         {"total_upgrades", "lb_upgrades", ""},
                                                         {"total_gems", "lb_gems", ""}};
    // The leading number picks the enemy for the kill entry (3 leads to enemy_3) and is -1 in the
    // others. The Luck entry has no goal list at all, so it must add no row to the achievements
    // screen.
    content.achievements = std::vector<game::Achievements>{
        {3, AchievementType::Void, Goals({{50, "kills_50"}, {500, "kills_500"}})},
        {-1, AchievementType::MaxDamage, Goals({{25, "max_25"}})},
        {-1, AchievementType::Autoswing, Goals({{40, "swing_40"}})},
        {-1, AchievementType::SoftReset, Goals({{5, "reset_5"}})},
        {-1, AchievementType::BookWorm, Goals({{1, "community"}})},
        {-1, AchievementType::TotalUpgrades, Goals({{150, "total_150"}})},
        {-1, AchievementType::UnlockedAllHeadItems, Goals({{1, "all_head"}})},
        {-1, AchievementType::UnlockedAllLegItems, Goals({{1, "all_legs"}})},
        {-1, AchievementType(16), Goals({{1, "future_kind"}})},
        {-1, AchievementType::Luck, std::nullopt},
    };
  }

  // Goals by their count and service id.
  static game::NullableList<game::AchievementsGoals> Goals(std::initializer_list<std::pair<int, const char*>> goals) {
    std::vector<game::AchievementsGoals> list;
    // Only the Android id is filled, so the ids in the expectations below can be matched through
    // that field alone.
    for (const auto& [goal, id] : goals) list.push_back({.goal = goal, .androidId = id, .ios = ""});
    return list;
  }

  forgehud_test::Rig rig;
  game::TranslationTable table;
};

TEST_F(GamesServiceNames, EachAchievementKindIsNamedWithItsGoalAndUnknownIdsGetNone) {
  struct Case {
    const char* id;
    std::optional<std::string> name;
  };
  // The ids are the service's own, and one entry can hold several: kills_50 and kills_500 share an
  // enemy and differ in the goal put into the text.
  const Case cases[] = {
      {"kills_50", "Old Oak: chop 50"},
      {"kills_500", "Old Oak: chop 500"},  // a later goal of the same entry
      {"max_25", "Maximum damage: level 25"},
      {"swing_40", "Fitness: level 40"},  // automatic swings are the fitness upgrade
      {"reset_5", "Soft resets: 5"},
      {"community", "Visit the community"},
      {"total_150", "Upgrade levels in all: 150"},
      {"all_head", "All items: Head"},
      {"all_legs", "All items: Legs"},
      {"future_kind", std::nullopt},  // a kind this game does not know
      {"nowhere", std::nullopt},
  };
  for (const Case& c : cases) {
    // The expectation does not stop the loop, so the trace tells which id a failure belongs to.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(game::AchievementName(c.id), c.name);
  }

  EXPECT_EQ(game::LeaderboardName("lb_trees"), "Enemies chopped");
  EXPECT_EQ(game::LeaderboardName("lb_upgrades"), "Upgrades bought");
  EXPECT_EQ(game::LeaderboardName("total_trees"), std::nullopt) << "the game's key is not the service's id";
  EXPECT_EQ(game::LeaderboardName("lb_gems"), std::nullopt) << "a board the game does not report to";

  // With the tables absent, not merely empty, the same ids that had names above must give none.
  rig.dataManager->gameData->gameData->achievements.reset();
  rig.dataManager->gameData->gameData->leaderboard.reset();
  EXPECT_EQ(game::AchievementName("kills_50"), std::nullopt);
  EXPECT_EQ(game::LeaderboardName("lb_trees"), std::nullopt);
}

// Every board the game names and every goal of the content has a row in the content's order,
// reported or not; what only the service holds comes last under its id. A locked goal shows how far
// the save has come where the save counts it, else the service's percent.
TEST_F(GamesServiceNames, TheScreensListEveryBoardAndGoalOfTheContentThenWhatOnlyTheServiceHolds) {
  using game::GamesServiceRow;
  using game::GamesServiceScreen;
  using Kind = GamesServiceRow::Kind;
  // In the expected rows, dimmed marks a locked achievement or a board without a score; progress
  // is set for locked achievements only.
  const auto row = [](Kind kind, std::string name, std::string value, std::string detail,
                      std::optional<double> progress, bool dimmed) {
    return GamesServiceRow{kind, std::move(name), std::move(value), std::move(detail), progress, dimmed};
  };
  // The service's scores arrive in another order than the content's. lb_gems keeps its place as
  // the third board of the content but shows its id for want of a name, and lb_other, unknown to
  // the content, follows. The parentheses around the expected vector keep the macro from splitting
  // it at its commas.
  EXPECT_EQ(GamesServiceScreen::LeaderboardRows(
                {{"lb_gems", 3, 2, 2}, {"lb_other", 1, 1, 1}, {"lb_trees", 12345, 9, 1}}),
            (std::vector<GamesServiceRow>{
                row(Kind::Board, "Enemies chopped", "12 345", "last 9", std::nullopt, false),
                row(Kind::Board, "Upgrades bought", "\u2013", "no score", std::nullopt, true),
                row(Kind::Board, "lb_gems", "3", "last 2", std::nullopt, false),
                row(Kind::Board, "lb_other", "1", "last 1", std::nullopt, false),
            }));

  game::SaveData& save = rig.save();
  save.persistentData.emplace();
  // Only the 120 kills of enemy 3 count towards the Old Oak goals; the 70 of enemy 2 must not be
  // mixed in. Against the goal of 50 they are capped, giving "50 of 50".
  save.persistentData->enemies = std::vector<game::EnemyDefeatedSaveData>{{2, 70}, {3, 120}};
  save.persistentData->softResets = 7;
  // Saved levels count from zero: 9 is shown as level 10 and 2 as level 3, which makes 13 for the
  // goal on all upgrades.
  save.upgradeSaveData = {{game::UpgradeType::MaxDamage, 9, 0}, {game::UpgradeType::Fitness, 2, 0}};
  // Two head items, one of them owned; no legs in the content.
  const auto item = [](int id, game::CustomizeCategory category) {
    game::CustomizeItem made;
    made.id = id;
    made.category = category;
    return made;
  };
  // The torso item belongs to neither goal. Owning item 2 gives "1 of 2" for heads; legs have
  // nothing to count, so their row falls back to the service's percent.
  rig.dataManager->gameData->gameData->customizeItems = std::vector<game::CustomizeItem>{
      item(1, game::CustomizeCategory::Head), item(2, game::CustomizeCategory::Head),
      item(3, game::CustomizeCategory::Torso)};
  save.acquiredCustomizeItems = {{2, false, game::CustomizeCategory::Head}};
  // max_25 is reported at 40 percent, the same share as 10 of 25, so only the detail text shows
  // that the save's count is preferred. The save keeps no count for community, whose 30 is
  // therefore shown as a percent.
  const std::vector<GamesServiceRow> rows = GamesServiceScreen::AchievementRows(
      {{"odd<id>", 100, true}, {"max_25", 40, false}, {"kills_500", 100, true}, {"community", 30, false}});
  // The ten goals of the content come first, then the one id only the service holds, its angle
  // brackets replaced by question marks. The service's word decides what is unlocked: kills_500 is
  // done although the save has 120 kills, while kills_50 stays locked at full progress. A goal
  // without a name, future_kind, is listed under its id, and one the service did not report starts
  // from 0%.
  EXPECT_EQ(rows, (std::vector<GamesServiceRow>{
                      row(Kind::Locked, "Old Oak: chop 50", "", "50 of 50", 1.0, true),  // reached, not yet reported
                      row(Kind::Unlocked, "Old Oak: chop 500", "done", "", std::nullopt, false),
                      row(Kind::Locked, "Maximum damage: level 25", "", "10 of 25", 0.4, true),
                      row(Kind::Locked, "Fitness: level 40", "", "3 of 40", 3.0 / 40, true),
                      row(Kind::Locked, "Soft resets: 5", "", "5 of 5", 1.0, true),
                      row(Kind::Locked, "Visit the community", "", "30%", 0.3, true),
                      row(Kind::Locked, "Upgrade levels in all: 150", "", "13 of 150", 13.0 / 150, true),
                      row(Kind::Locked, "All items: Head", "", "1 of 2", 0.5, true),
                      row(Kind::Locked, "All items: Legs", "", "0%", 0.0, true),
                      row(Kind::Locked, "future_kind", "", "0%", 0.0, true),
                      row(Kind::Unlocked, "odd?id?", "done", "", std::nullopt, false),
                  }));
}

}  // namespace
