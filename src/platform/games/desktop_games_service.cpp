/*
 * Keeps one local player's saved games, achievements and scores in files under a folder and
 * answers each request through a callback. A request works out its whole result during the call;
 * Deliver then passes on an answer that carries its own values and does not refer back to the
 * service. Achievements and scores are loaded by the constructor, changed in memory and flagged,
 * and Flush writes what is flagged. Saved games bypass that memory: each copy is a pair of files,
 * and opening a slot settles which copy the handle names for reading and committing.
 */
#include "platform/games/desktop_games_service.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "platform/games/games_files.hpp"
#include "platform/games/local_files.hpp"

namespace platform {
namespace {

constexpr size_t kMaxStateFileBytes = size_t{1} << 20;
constexpr size_t kMaxPlayTimeFileBytes = 4096;
// Counts only copies accepted as complete, so stray .json files do not use it up. With 70 complete
// copies in a slot, one open compares 64 and neither compares nor removes the other 6.
constexpr size_t kMaxCopiesLooked = 64;
constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kLeaderboardsFile = "leaderboards.json";

// Answers arrive on the main thread at the next frame, as the service's own do.
void Deliver(std::function<void()> answer) {
  if (engine::Engine::exists()) {
    engine::Engine::current().Post(std::move(answer));
  } else {
    // With no engine there is no queue, so the callback runs here, before the requesting method
    // returns.
    answer();
  }
}

// Sixteen hex digits and the terminator fill the 17 characters: a draw of 255 gives
// "00000000000000ff". The result has to pass IsPlainFileName, since ResolveConflicts skips copies
// whose names do not.
std::string NewCopyId() {
  std::random_device source;
  std::uniform_int_distribution<uint64_t> draw;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(draw(source)));
  return text;
}

void LogProblems(const std::filesystem::path& file, const std::vector<std::string>& problems, const char* fallback) {
  for (const std::string& problem : problems) {
    engine::Debug::LogWarning("Games service: " + file.filename().string() + ": " + problem + fallback);
  }
}

// Reads one of the service's files with `read` (text to record), telling what did not fit.
template <class Read>
auto ReadStateFile(const std::filesystem::path& file, size_t maxBytes, Read read, const char* fallback) {
  std::vector<std::string> problems;
  const auto text = ReadFileBounded(file, maxBytes);
  // A file that gave no text is read as empty text, which yields the reader's empty result. The
  // reader's complaint about that is dropped below, so a first run without files does not log "not
  // JSON"; a file that was read but is empty does.
  auto record = read(text.value_or(std::string()), problems);
  if (text) LogProblems(file, problems, fallback);
  return record;
}

// -1 when the copy's play time cannot be read: it then takes no part.
double PlayTimeOf(const std::filesystem::path& metadata) {
  const auto playTime = ReadStateFile(metadata, kMaxPlayTimeFileBytes, ReadPlayTimeFile, " (the copy is passed over)");
  // ReadPlayTimeFile refuses negative numbers, so -1 cannot be mistaken for a stored play time.
  return playTime.value_or(-1);
}

}  // namespace

DesktopGamesService::DesktopGamesService(std::filesystem::path folder, GamesServiceSwitches switches)
    : switches(switches), folder_(std::move(folder)) {
  // Loading sets neither changed flag, so a service that is only opened and closed writes nothing.
  LoadState();
}

DesktopGamesService::~DesktopGamesService() { Flush(); }

void DesktopGamesService::LoadState() {
  achievements_ = ReadStateFile(folder_ / kAchievementsFile, kMaxStateFileBytes, ReadAchievementsFile, "");
  leaderboards_ = ReadStateFile(folder_ / kLeaderboardsFile, kMaxStateFileBytes, ReadLeaderboardsFile, "");
}

void DesktopGamesService::Authenticate(std::function<void(bool signedIn)> done) {
  // The state changes at once, before the answer arrives, and a failing attempt also signs out a
  // player who was signed in.
  signedIn_ = !switches.failSignIn;
  Deliver([done = std::move(done), ok = signedIn_] {
    if (done) done(ok);
  });
}

// The name is joined as it stands, so the methods that touch the disk check it with
// IsPlainFileName first; a separator in it would lead out of the folder.
std::filesystem::path DesktopGamesService::SlotFolder(const std::string& name) const { return folder_ / "saves" / name; }

// A copy counts when its .json holds a usable play time and its .bin exists; anything else is left
// in the folder untouched. A slot folder that does not exist sets the error code, so the loop is
// skipped and the result is empty. Removal waits until the walk is over, so the folder is not
// changed under the iterator.
std::string DesktopGamesService::ResolveConflicts(const std::string& name) {
  const auto slot = SlotFolder(name);
  std::error_code ec;
  std::vector<std::pair<double, std::string>> copies;
  for (auto it = std::filesystem::directory_iterator(slot, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const auto& path = it->path();
    if (path.extension() != ".json" || copies.size() >= kMaxCopiesLooked) continue;
    const std::string copy = path.stem().string();
    const double playTime = PlayTimeOf(path);
    if (IsPlainFileName(copy) && playTime >= 0 && std::filesystem::is_regular_file(slot / (copy + ".bin"))) {
      copies.emplace_back(playTime, copy);
    }
  }
  if (copies.empty()) return {};
  // Longest play time first; equal times keep the same winner whatever the folder order.
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
    // For copies b at 120 s, a at 120 s and c at 90 s the order is a, b, c: a wins, and b and c
    // are removed.
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (size_t i = 1; i < copies.size(); ++i) {
    std::filesystem::remove(slot / (copies[i].second + ".bin"), ec);
    std::filesystem::remove(slot / (copies[i].second + ".json"), ec);
  }
  return copies.front().second;
}

// The checks run in a fixed order, so a signed-out caller gets AuthenticationError even for a bad
// name. Opening is not a pure read, as it deletes the losing copies. An empty slot is a Success
// with an empty copy in the handle.
void DesktopGamesService::OpenSavedGame(const std::string& name,
                                        std::function<void(SavedGameStatus, SavedGameHandle)> done) {
  SavedGameStatus status = SavedGameStatus::Success;
  SavedGameHandle handle;
  if (!signedIn_) {
    status = SavedGameStatus::AuthenticationError;
  } else if (!IsPlainFileName(name)) {
    status = SavedGameStatus::BadInputError;
  } else if (switches.failOpen) {
    status = SavedGameStatus::InternalError;
  } else {
    handle = {name, ResolveConflicts(name)};
  }
  // The lambda is mutable so that the handle can be moved out of it, which fits an answer that
  // runs once.
  Deliver([done = std::move(done), status, handle = std::move(handle)]() mutable {
    if (done) done(status, std::move(handle));
  });
}

void DesktopGamesService::ReadSavedGame(const SavedGameHandle& handle, std::function<void(SavedGameStatus, Bytes)> done) {
  SavedGameStatus status = SavedGameStatus::Success;
  Bytes bytes;
  if (!signedIn_) {
    status = SavedGameStatus::AuthenticationError;
  } else if (!IsPlainFileName(handle.name) || (!handle.copy.empty() && !IsPlainFileName(handle.copy))) {
    status = SavedGameStatus::BadInputError;
  } else if (switches.failRead) {
    // The switch is looked at before the copy, so it also fails the read of an empty slot. Without
    // it an empty slot answers Success with no bytes, while a named copy whose file cannot be read
    // answers InternalError.
    status = SavedGameStatus::InternalError;
  } else if (!handle.copy.empty()) {
    const auto stored = ReadFileBounded(SlotFolder(handle.name) / (handle.copy + ".bin"), kMaxSavedGameBytes);
    if (stored) {
      bytes.assign(stored->begin(), stored->end());
    } else {
      status = SavedGameStatus::InternalError;
    }
  }
  Deliver([done = std::move(done), status, bytes = std::move(bytes)]() mutable {
    if (done) done(status, std::move(bytes));
  });
}

std::string DesktopGamesService::Where(const SavedGameHandle& handle) const {
  if (handle.copy.empty()) return GamesService::Where(handle);
  return (SlotFolder(handle.name) / (handle.copy + ".bin")).string();
}

bool DesktopGamesService::StoreCopy(const std::string& name, const Bytes& bytes, double playTimeSeconds) {
  if (!IsPlainFileName(name) || bytes.size() > kMaxSavedGameBytes) return false;
  // NaN and the infinities become 0, and so does a negative time such as -5. ReadPlayTimeFile
  // would refuse such values, and the stored copy would then be passed over at every open.
  const double playTime = std::isfinite(playTimeSeconds) ? std::max(playTimeSeconds, 0.0) : 0.0;
  const auto slot = SlotFolder(name);
  const std::string copy = NewCopyId();
  // The bytes go first: a copy counts only once its play time is written beside it.
  return WriteFileAtomically(slot / (copy + ".bin"), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) &&
         WriteFileAtomically(slot / (copy + ".json"), WritePlayTimeFile(playTime));
}

// The new copy is stored under a fresh id before the opened one is removed, so a run that stops in
// between leaves both, and the next open chooses by play time. The caller's handle still names the
// old copy; the slot has to be opened again to reach the new one.
void DesktopGamesService::CommitSavedGame(const SavedGameHandle& handle, Bytes bytes, double playTimeSeconds,
                                          std::function<void(SavedGameStatus)> done) {
  SavedGameStatus status = SavedGameStatus::Success;
  if (!signedIn_) {
    status = SavedGameStatus::AuthenticationError;
  } else if (!IsPlainFileName(handle.name) || (!handle.copy.empty() && !IsPlainFileName(handle.copy)) ||
             bytes.size() > kMaxSavedGameBytes) {
    // Both parts of the handle are checked because both end up in paths that are deleted below.
    status = SavedGameStatus::BadInputError;
  } else if (switches.failCommit || !StoreCopy(handle.name, bytes, playTimeSeconds)) {
    status = SavedGameStatus::InternalError;
  } else if (!handle.copy.empty()) {
    std::error_code ec;
    // The .json goes first because ResolveConflicts finds copies by it; a .bin left alone no
    // longer counts as a copy.
    std::filesystem::remove(SlotFolder(handle.name) / (handle.copy + ".json"), ec);
    std::filesystem::remove(SlotFolder(handle.name) / (handle.copy + ".bin"), ec);
  }
  Deliver([done = std::move(done), status] {
    if (done) done(status);
  });
}

void DesktopGamesService::ReportProgress(const std::string& achievementId, double percent,
                                         std::function<void(bool)> done) {
  // At the entry limit a new id is refused, but one already held can still advance.
  const bool ok = signedIn_ && IsValidGamesId(achievementId) && std::isfinite(percent) &&
                  (achievements_.count(achievementId) > 0 || achievements_.size() < kMaxGamesFileEntries);
  if (ok) {
    double& kept = achievements_[achievementId];
    // Progress only climbs: after 60, a report of 40 keeps 60 and does not ask for a write, and a
    // report of 120 is kept as 100.
    const double reached = std::max(kept, std::clamp(percent, 0.0, 100.0));
    achievementsChanged_ = achievementsChanged_ || reached != kept;
    kept = reached;
  }
  Deliver([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void DesktopGamesService::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
  const bool ok = signedIn_ && IsValidGamesId(boardId) &&
                  (leaderboards_.count(boardId) > 0 || leaderboards_.size() < kMaxGamesFileEntries);
  if (ok) {
    // A new board starts with 0 submissions because the count is raised below for new and old
    // boards alike. A board with best 50 that gets 30 keeps best 50, takes 30 as last and counts
    // one more.
    auto [it, added] = leaderboards_.try_emplace(boardId, LeaderboardState{boardId, score, score, 0});
    LeaderboardState& board = it->second;
    board.best = added ? score : std::max(board.best, score);
    board.last = score;
    // A count read from the file may already stand at the largest number.
    if (board.submissions < std::numeric_limits<int64_t>::max()) board.submissions += 1;
    leaderboardsChanged_ = true;
  }
  Deliver([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

std::vector<AchievementState> DesktopGamesService::Achievements() const {
  std::vector<AchievementState> out;
  // The unlocked flag is not stored but worked out here: 99.9 is still locked, 100 is unlocked.
  for (const auto& [id, percent] : achievements_) out.push_back({id, percent, percent >= 100});
  return out;
}

std::vector<LeaderboardState> DesktopGamesService::Leaderboards() const {
  std::vector<LeaderboardState> out;
  for (const auto& [id, board] : leaderboards_) out.push_back(board);
  return out;
}

void DesktopGamesService::Advance(double seconds) {
  // A NaN added to the sum would make the comparison below false from then on, so odd frame times
  // are ignored. At 59.5 seconds, a frame of 1 second brings 60.5 and a flush.
  if (std::isfinite(seconds) && seconds > 0) sinceWrite_ += seconds;
  if (sinceWrite_ >= kWritePeriodSeconds) Flush();
}

void DesktopGamesService::Flush() {
  // A failed write stays to be written: it is tried again at the next period.
  constexpr auto kToCache = engine::WriteDurability::ToCache;
  if (achievementsChanged_) {
    achievementsChanged_ = !platform::WriteFileAtomically(folder_ / kAchievementsFile, WriteAchievementsFile(achievements_), kToCache);
  }
  if (leaderboardsChanged_) {
    leaderboardsChanged_ = !platform::WriteFileAtomically(folder_ / kLeaderboardsFile, WriteLeaderboardsFile(leaderboards_), kToCache);
  }
  // The count restarts even when a write failed; otherwise Advance would try again on every frame.
  sinceWrite_ = 0;
}

}  // namespace platform
