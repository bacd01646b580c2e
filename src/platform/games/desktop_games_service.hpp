#pragma once
// The desktop games service: one local player, and everything it keeps in files under a folder
// of its own (normally "games" in the app's data folder):
//   achievements.json   achievement id -> percent
//   leaderboards.json   board id -> best, last and number of scores
//   saves/<name>/<copy>.bin and <copy>.json   the stored copies of a saved game and their play time
// Answers are posted to the engine's main-thread queue, so they arrive at the next frame. Switches
// make sign-in, opening, reading or committing fail, for tests.
//
// Achievements and boards are kept in memory and written when they changed: once a write period
// of play has passed since the last write (Advance), at pause and quit (Flush), and when the service
// goes. They are written without waiting for the disk: a killed run keeps all that was written (so it
// loses at most the last period's entries), and only a power cut can take more; they are no part of
// the player's progress. The stored copies of saved games are copies of the save and always go to
// the disk before a commit answers.
#include <filesystem>
#include <map>

#include "platform/games/games_service.hpp"

namespace platform {

struct GamesServiceSwitches {
  bool failSignIn = false;
  bool failOpen = false;
  bool failRead = false;
  bool failCommit = false;
};

class DesktopGamesService final : public GamesService {
 public:
  // The longest play time between a change and its write.
  static constexpr double kWritePeriodSeconds = 60;

  explicit DesktopGamesService(std::filesystem::path folder, GamesServiceSwitches switches = {});
  // Writes what is left to write.
  ~DesktopGamesService() override;
  DesktopGamesService(const DesktopGamesService&) = delete;
  DesktopGamesService& operator=(const DesktopGamesService&) = delete;

  GamesServiceSwitches switches;

  void Activate() override { activated_ = true; }
  bool activated() const { return activated_; }
  void Authenticate(std::function<void(bool signedIn)> done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  std::string PlayerId() const override { return "local-player"; }
  std::string PlayerName() const override { return "Player"; }

  void OpenSavedGame(const std::string& name, std::function<void(SavedGameStatus, SavedGameHandle)> done) override;
  void ReadSavedGame(const SavedGameHandle& handle, std::function<void(SavedGameStatus, Bytes)> done) override;
  std::string Where(const SavedGameHandle& handle) const override;
  void CommitSavedGame(const SavedGameHandle& handle, Bytes bytes, double playTimeSeconds,
                       std::function<void(SavedGameStatus)> done) override;

  void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
  void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) override;
  std::vector<AchievementState> Achievements() const override;
  std::vector<LeaderboardState> Leaderboards() const override;

  // Adds a copy to a slot as another device would: the next open sees a conflict. False when the
  // name or the bytes are refused or the files cannot be written.
  bool StoreCopy(const std::string& name, const Bytes& bytes, double playTimeSeconds);

  // Called by the app after every frame with the frame's time: writes what changed once
  // kWritePeriodSeconds have passed since the last write.
  void Advance(double seconds);
  // Writes what changed, now. Called by the app when it goes to the background and when it quits.
  void Flush();

 private:
  std::filesystem::path SlotFolder(const std::string& name) const;
  // The copy with the longest play time; the others are removed. Empty when the slot is empty.
  std::string ResolveConflicts(const std::string& name);
  void LoadState();

  std::filesystem::path folder_;
  bool activated_ = false;
  bool signedIn_ = false;
  std::map<std::string, double> achievements_;
  std::map<std::string, LeaderboardState> leaderboards_;
  bool achievementsChanged_ = false;
  bool leaderboardsChanged_ = false;
  double sinceWrite_ = 0;  // seconds of play since the last write
};

}  // namespace platform
