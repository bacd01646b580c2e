#pragma once
// The leaderboard scores a rig's game reports, as they reach the games service: the analytics
// manager, a games-service double that tells each score as it arrives, and (on SignIn) a signed-in
// player with boards named after the game's keys.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/content_records.hpp"
#include "data/data_manager.hpp"
#include "engine/engine.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/service_slot.hpp"
#include "services/analytics_manager.hpp"

namespace test_support {

class LeaderboardWatch {
 public:
  using OnScore = std::function<void(const std::string& board, int64_t score)>;

  explicit LeaderboardWatch(OnScore onScore) {
    games.onScore = [onScore = std::move(onScore)](int64_t score, const std::string& board) { onScore(board, score); };
  }

  // Inside the rig's build scope.
  void AddTo(engine::Engine& engine) { engine.Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>(); }

  // Once the rig's data manager holds its content.
  static void SignIn(game::DataManager& data, game::GameData& content) {
    data.SetSocialActivatedForTests(true);
    content.leaderboard.emplace();
    for (const char* key : {"total_trees", "total_cauldrums", "total_forges", "total_upgrades"})
      content.leaderboard->push_back({key, key, key});
  }

  platform::RecordingGamesService games;

 private:
  platform::ServiceSlot<platform::GamesService>::Scope slot_{games};
};

}  // namespace test_support
