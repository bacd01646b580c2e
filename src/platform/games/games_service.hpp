#pragma once
// The games service: a signed-in player, saved games read and committed as bytes, achievement
// progress and leaderboard scores. Answers come on the main thread, later than the call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SavedGameStatus { Success, AuthenticationError, BadInputError, InternalError, TimeoutError };

// The status's name as the service reports it (logged by the game).
std::string_view SavedGameStatusName(SavedGameStatus status);

// An opened saved game. `copy` names the stored copy that was opened; empty for a slot that
// holds nothing yet.
struct SavedGameHandle {
  std::string name;
  std::string copy;
};

// What the service's own achievements and leaderboards screens show.
struct AchievementState {
  std::string id;
  double percent = 0;  // 0 to 100
  bool unlocked = false;
};
struct LeaderboardState {
  std::string boardId;
  int64_t best = 0;
  int64_t last = 0;
  int64_t submissions = 0;
};

class GamesService {
 public:
  using Bytes = std::vector<uint8_t>;
  // Saved games larger than this are neither stored nor read.
  static constexpr size_t kMaxSavedGameBytes = size_t{8} << 20;
  // Achievement and board ids are short texts; longer ones are refused.
  static constexpr size_t kMaxIdBytes = 256;

  virtual ~GamesService() = default;

  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(bool signedIn)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string PlayerId() const = 0;
  virtual std::string PlayerName() const = 0;

  // Opens a saved game by name, from the service's cache or the network. When the slot holds more
  // than one copy (written from elsewhere), the copy with the longest play time wins and the
  // others are dropped.
  virtual void OpenSavedGame(const std::string& name, std::function<void(SavedGameStatus, SavedGameHandle)> done) = 0;
  virtual void ReadSavedGame(const SavedGameHandle& handle, std::function<void(SavedGameStatus, Bytes)> done) = 0;
  // Where an opened copy is kept, for the log: a file of the service's, or the slot's name.
  virtual std::string Where(const SavedGameHandle& handle) const { return "the saved game \"" + handle.name + "\""; }
  // Replaces the opened copy. The service knows nothing of what the bytes hold, so the caller
  // gives the copy's play time in seconds; it is kept beside the bytes and decides conflicts.
  virtual void CommitSavedGame(const SavedGameHandle& handle, Bytes bytes, double playTimeSeconds,
                               std::function<void(SavedGameStatus)> done) = 0;

  virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) = 0;
  virtual void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) = 0;

  virtual std::vector<AchievementState> Achievements() const = 0;
  virtual std::vector<LeaderboardState> Leaderboards() const = 0;
};

}  // namespace platform
