#pragma once
// A test double for the games service: records every call as a line of text and answers at once
// with the results the test set.
#include <map>

#include "platform/games/games_service.hpp"

namespace platform {

class RecordingGamesService final : public GamesService {
 public:
  // Scripted answers.
  bool signInSucceeds = true;
  SavedGameStatus openStatus = SavedGameStatus::Success;
  SavedGameStatus readStatus = SavedGameStatus::Success;
  SavedGameStatus commitStatus = SavedGameStatus::Success;
  bool reportsSucceed = true;
  // What a read gives, per saved-game name.
  std::map<std::string, Bytes> cloud;
  // Told of every score as it is reported, for tests that place it among other happenings.
  std::function<void(int64_t score, const std::string& boardId)> onScore;

  struct Commit {
    std::string name;
    Bytes bytes;
    double playTimeSeconds;
  };
  std::vector<std::string> calls;  // e.g. "Activate", "Open r5.dat", "Progress ach_1 100", "Score board 42"
  std::vector<Commit> commits;

  void Activate() override;
  void Authenticate(std::function<void(bool signedIn)> done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  std::string PlayerId() const override { return "test-player"; }
  std::string PlayerName() const override { return "Tester"; }
  void OpenSavedGame(const std::string& name, std::function<void(SavedGameStatus, SavedGameHandle)> done) override;
  void ReadSavedGame(const SavedGameHandle& handle, std::function<void(SavedGameStatus, Bytes)> done) override;
  void CommitSavedGame(const SavedGameHandle& handle, Bytes bytes, double playTimeSeconds,
                       std::function<void(SavedGameStatus)> done) override;
  void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
  void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) override;
  std::vector<AchievementState> Achievements() const override { return achievements_; }
  std::vector<LeaderboardState> Leaderboards() const override { return leaderboards_; }

 private:
  bool signedIn_ = false;
  std::vector<AchievementState> achievements_;
  std::vector<LeaderboardState> leaderboards_;
};

}  // namespace platform
