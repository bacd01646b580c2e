/*
 * Answers each asynchronous call before it returns, from fields the test sets, after adding a line
 * to `calls`. Commits are only listed in `commits` and never copied into `cloud`, so a later read
 * still gives what the test put there.
 */
#include "platform/games/recording_games_service.hpp"

#include <sstream>
#include <utility>

namespace platform {
namespace {

// Streams write up to six significant digits without padding: 100 gives "100", where
// std::to_string would give "100.000000".
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void RecordingGamesService::Activate() { calls.push_back("Activate"); }

void RecordingGamesService::Authenticate(std::function<void(bool signedIn)> done) {
  calls.push_back("Authenticate");
  signedIn_ = signInSucceeds;
  if (done) done(signedIn_);
}

void RecordingGamesService::OpenSavedGame(const std::string& name,
                                          std::function<void(SavedGameStatus, SavedGameHandle)> done) {
  calls.push_back("Open " + name);
  // The handle is filled in whatever openStatus says, so a callback must look at the status first.
  if (done) done(openStatus, SavedGameHandle{name, cloud.count(name) ? "cloud" : ""});
}

void RecordingGamesService::ReadSavedGame(const SavedGameHandle& handle, std::function<void(SavedGameStatus, Bytes)> done) {
  calls.push_back("Read " + handle.name);
  auto it = cloud.find(handle.name);
  // A name absent from `cloud` with a Success status gives empty bytes rather than an error.
  if (done) done(readStatus, readStatus == SavedGameStatus::Success && it != cloud.end() ? it->second : Bytes{});
}

void RecordingGamesService::CommitSavedGame(const SavedGameHandle& handle, Bytes bytes, double playTimeSeconds,
                                            std::function<void(SavedGameStatus)> done) {
  calls.push_back("Commit " + handle.name + " " + std::to_string(bytes.size()) + " bytes, play time " +
                  Number(playTimeSeconds));
  // Recorded even when commitStatus is a failure, so the list shows attempts.
  commits.push_back({handle.name, std::move(bytes), playTimeSeconds});
  if (done) done(commitStatus);
}

void RecordingGamesService::ReportProgress(const std::string& achievementId, double percent,
                                           std::function<void(bool)> done) {
  calls.push_back("Progress " + achievementId + " " + Number(percent));
  // Appends without looking for the id: 50 and then 100 for one achievement leave two entries, the
  // second unlocked.
  if (reportsSucceed) achievements_.push_back({achievementId, percent, percent >= 100});
  if (done) done(reportsSucceed);
}

void RecordingGamesService::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
  calls.push_back("Score " + boardId + " " + std::to_string(score));
  // Runs before the score is listed and before `done`, and also when reports are set to fail.
  if (onScore) onScore(score, boardId);
  if (reportsSucceed) leaderboards_.push_back({boardId, score, score, 1});
  if (done) done(reportsSucceed);
}

}  // namespace platform
