#include "platform/games/desktop_games_service.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "platform/games/local_files.hpp"

namespace platform {
namespace {

using nlohmann::json;

constexpr size_t kMaxStateFileBytes = size_t{1} << 20;
constexpr size_t kMaxEntries = 10000;
constexpr size_t kMaxCopiesLooked = 64;

// Answers arrive on the main thread at the next frame, as the service's own do.
void Deliver(std::function<void()> answer) {
  if (engine::Engine::exists()) {
    engine::Engine::current().Post(std::move(answer));
  } else {
    answer();
  }
}

// Ids come from downloaded content; they become keys of our JSON files, which need valid UTF-8.
bool IsValidId(const std::string& id) {
  if (id.empty() || id.size() > GamesService::kMaxIdBytes) return false;
  try {
    (void)json(id).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

std::string NewCopyId() {
  std::random_device source;
  std::uniform_int_distribution<uint64_t> draw;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(draw(source)));
  return text;
}

double PlayTimeOf(const std::filesystem::path& metadata) {
  const auto text = ReadFileBounded(metadata, 4096);
  if (!text) return -1;
  const json doc = json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("playTime") || !doc["playTime"].is_number()) return -1;
  const double playTime = doc["playTime"].get<double>();
  return std::isfinite(playTime) ? playTime : -1;
}

json ReadState(const std::filesystem::path& file) {
  const auto text = ReadFileBounded(file, kMaxStateFileBytes);
  if (!text) return json::object();
  json doc = json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    engine::Debug::LogWarning("Games service: ignoring the damaged file " + file.filename().string());
    return json::object();
  }
  return doc;
}

}  // namespace

DesktopGamesService::DesktopGamesService(std::filesystem::path folder, GamesServiceSwitches switches)
    : switches(switches), folder_(std::move(folder)) {
  LoadState();
}

void DesktopGamesService::LoadState() {
  const json achievements = ReadState(folder_ / "achievements.json");
  for (const auto& [id, percent] : achievements.items()) {
    if (achievements_.size() >= kMaxEntries) break;
    if (IsValidId(id) && percent.is_number()) achievements_[id] = std::clamp(percent.get<double>(), 0.0, 100.0);
  }
  const json leaderboards = ReadState(folder_ / "leaderboards.json");
  for (const auto& item : leaderboards.items()) {
    if (leaderboards_.size() >= kMaxEntries) break;
    const std::string& id = item.key();
    const json& board = item.value();
    if (!IsValidId(id) || !board.is_object()) continue;
    auto number = [&board](const char* key) { return board.contains(key) && board[key].is_number_integer() ? board[key].get<int64_t>() : 0; };
    leaderboards_[id] = {id, number("best"), number("last"), number("submissions")};
  }
}

void DesktopGamesService::Authenticate(std::function<void(bool signedIn)> done) {
  signedIn_ = !switches.failSignIn;
  Deliver([done = std::move(done), ok = signedIn_] {
    if (done) done(ok);
  });
}

std::filesystem::path DesktopGamesService::SlotFolder(const std::string& name) const { return folder_ / "saves" / name; }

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
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (size_t i = 1; i < copies.size(); ++i) {
    std::filesystem::remove(slot / (copies[i].second + ".bin"), ec);
    std::filesystem::remove(slot / (copies[i].second + ".json"), ec);
  }
  return copies.front().second;
}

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
  const double playTime = std::isfinite(playTimeSeconds) ? std::max(playTimeSeconds, 0.0) : 0.0;
  const auto slot = SlotFolder(name);
  const std::string copy = NewCopyId();
  // The bytes go first: a copy counts only once its play time is written beside it.
  return WriteFileAtomically(slot / (copy + ".bin"), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) &&
         WriteFileAtomically(slot / (copy + ".json"), json{{"playTime", playTime}}.dump());
}

void DesktopGamesService::CommitSavedGame(const SavedGameHandle& handle, Bytes bytes, double playTimeSeconds,
                                          std::function<void(SavedGameStatus)> done) {
  SavedGameStatus status = SavedGameStatus::Success;
  if (!signedIn_) {
    status = SavedGameStatus::AuthenticationError;
  } else if (!IsPlainFileName(handle.name) || (!handle.copy.empty() && !IsPlainFileName(handle.copy)) ||
             bytes.size() > kMaxSavedGameBytes) {
    status = SavedGameStatus::BadInputError;
  } else if (switches.failCommit || !StoreCopy(handle.name, bytes, playTimeSeconds)) {
    status = SavedGameStatus::InternalError;
  } else if (!handle.copy.empty()) {
    std::error_code ec;
    std::filesystem::remove(SlotFolder(handle.name) / (handle.copy + ".json"), ec);
    std::filesystem::remove(SlotFolder(handle.name) / (handle.copy + ".bin"), ec);
  }
  Deliver([done = std::move(done), status] {
    if (done) done(status);
  });
}

void DesktopGamesService::ReportProgress(const std::string& achievementId, double percent,
                                         std::function<void(bool)> done) {
  bool ok = signedIn_ && IsValidId(achievementId) && std::isfinite(percent) &&
            (achievements_.count(achievementId) > 0 || achievements_.size() < kMaxEntries);
  if (ok) {
    double& kept = achievements_[achievementId];
    kept = std::max(kept, std::clamp(percent, 0.0, 100.0));
    ok = SaveAchievements();
  }
  Deliver([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void DesktopGamesService::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
  bool ok = signedIn_ && IsValidId(boardId) && (leaderboards_.count(boardId) > 0 || leaderboards_.size() < kMaxEntries);
  if (ok) {
    auto [it, added] = leaderboards_.try_emplace(boardId, LeaderboardState{boardId, score, score, 0});
    LeaderboardState& board = it->second;
    board.best = added ? score : std::max(board.best, score);
    board.last = score;
    board.submissions += 1;
    ok = SaveLeaderboards();
  }
  Deliver([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

std::vector<AchievementState> DesktopGamesService::Achievements() const {
  std::vector<AchievementState> out;
  for (const auto& [id, percent] : achievements_) out.push_back({id, percent, percent >= 100});
  return out;
}

std::vector<LeaderboardState> DesktopGamesService::Leaderboards() const {
  std::vector<LeaderboardState> out;
  for (const auto& [id, board] : leaderboards_) out.push_back(board);
  return out;
}

bool DesktopGamesService::SaveAchievements() const {
  json doc = json::object();
  for (const auto& [id, percent] : achievements_) doc[id] = percent;
  return WriteFileAtomically(folder_ / "achievements.json", doc.dump(2));
}

bool DesktopGamesService::SaveLeaderboards() const {
  json doc = json::object();
  for (const auto& [id, board] : leaderboards_) {
    doc[id] = {{"best", board.best}, {"last", board.last}, {"submissions", board.submissions}};
  }
  return WriteFileAtomically(folder_ / "leaderboards.json", doc.dump(2));
}

}  // namespace platform
