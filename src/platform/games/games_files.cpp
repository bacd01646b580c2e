/*
 * Turns the games service's records into JSON text and back, without touching the disk. Each
 * reader first requires a JSON object. The two that read maps then walk its entries through a
 * shared loop that checks ids and limits their number, while the play time reader looks up a
 * single member. Faults go through a ProblemList, which shortens the report, and reading goes on
 * where a part can still be used.
 */
#include "platform/games/games_files.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

// A file damaged all over tells its first few faults and how many more there were, not thousands.
constexpr size_t kMaxProblemsTold = 8;

// Passes the first faults on and counts the rest. The closing line is added by the destructor, so
// the caller's vector is complete only when the reader has returned: 11 faults give 8 lines and
// then "and 3 more faults". It holds a reference, so the vector must outlive it.
class ProblemList {
 public:
  explicit ProblemList(std::vector<std::string>& out) : out_(out) {}
  ~ProblemList() {
    if (untold_ > 0) out_.push_back("and " + std::to_string(untold_) + " more faults");
  }
  ProblemList(const ProblemList&) = delete;
  ProblemList& operator=(const ProblemList&) = delete;

  void Add(std::string problem) {
    if (told_ < kMaxProblemsTold) {
      out_.push_back(std::move(problem));
      ++told_;
    } else {
      ++untold_;
    }
  }

 private:
  std::vector<std::string>& out_;
  size_t told_ = 0;
  size_t untold_ = 0;
};

// The JSON object the text holds, or nothing (told) when it holds anything else.
std::optional<json> ParseObject(std::string_view text, ProblemList& problems) {
  // The false turns exceptions off: bad text, empty text included, comes back as a discarded
  // value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problems.Add("not JSON; nothing is taken from it");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problems.Add(std::string("a JSON ") + doc.type_name() + " where an object belongs; nothing is taken from it");
    return std::nullopt;
  }
  return doc;
}

// Walks the object's entries whose key is a valid id, at most kMaxGamesFileEntries of them.
template <class Visit>
void ForEachEntry(const json& doc, ProblemList& problems, Visit visit) {
  size_t taken = 0;
  for (const auto& [id, value] : doc.items()) {
    // Only entries the visitor accepts are counted, so rejected ones take no room. A file with
    // exactly the limit is read without complaint; the fault is told when a further entry follows.
    if (taken == kMaxGamesFileEntries) {
      problems.Add("more than " + std::to_string(kMaxGamesFileEntries) + " entries: the rest is left out");
      return;
    }
    if (!IsValidGamesId(id)) {
      problems.Add("an id that is empty or longer than " + std::to_string(GamesService::kMaxIdBytes) + " bytes");
      continue;
    }
    if (visit(id, value)) ++taken;
  }
}

// A whole number that fits a 64-bit signed integer (JSON keeps larger ones as unsigned).
std::optional<int64_t> Int64Of(const json& value) {
  // The unsigned case must come first, because is_number_integer is also true for unsigned
  // numbers. 9223372036854775808 is one above the largest signed value and is refused here instead
  // of turning negative.
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    if (n > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return int64_t(n);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  // Numbers written with a fraction or exponent end here too, so 3.0 is not taken for 3.
  return std::nullopt;
}

// Ties a JSON key to the field it fills. Reader, writer and the check for unknown members all go
// through the table below, so a member added there is handled by all three.
struct BoardMember {
  const char* key;
  int64_t LeaderboardState::*field;
  bool countOfScores;  // never below 0
};
constexpr BoardMember kBoardMembers[] = {
    {"best", &LeaderboardState::best, false},
    {"last", &LeaderboardState::last, false},
    {"submissions", &LeaderboardState::submissions, true},
};

}  // namespace

bool IsValidGamesId(const std::string& id) {
  // The limit counts bytes, not characters: 100 characters of three bytes each make 300 and are
  // refused.
  if (id.empty() || id.size() > GamesService::kMaxIdBytes) return false;
  // The writers use ids as JSON keys, and dump() throws on invalid UTF-8. Trying it here keeps one
  // bad id from making a later write of the whole file throw.
  try {
    (void)json(id).dump();  // refuses text that is not UTF-8
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

AchievementPercents ReadAchievementsFile(std::string_view text, std::vector<std::string>& out) {
  ProblemList problems(out);
  AchievementPercents achievements;
  const auto doc = ParseObject(text, problems);
  if (!doc) return achievements;
  ForEachEntry(*doc, problems, [&](const std::string& id, const json& percent) {
    if (!percent.is_number()) {
      problems.Add("achievement \"" + id + "\": a " + percent.type_name() + " where a percent belongs; left out");
      return false;
    }
    const double value = percent.get<double>();
    const double kept = std::isfinite(value) ? std::clamp(value, 0.0, 100.0) : (value > 0 ? 100.0 : 0.0);
    // A percent of 150 is kept as 100 and one of -3 as 0, each with a line in the report; a value
    // already in range passes silently.
    if (kept != value) problems.Add("achievement \"" + id + "\": percent outside 0 to 100; kept as " + json(kept).dump());
    achievements[id] = kept;
    return true;
  });
  return achievements;
}

std::string WriteAchievementsFile(const AchievementPercents& achievements) {
  json doc = json::object();
  for (const auto& [id, percent] : achievements) doc[id] = percent;
  return doc.dump(2);
}

LeaderboardRecords ReadLeaderboardsFile(std::string_view text, std::vector<std::string>& out) {
  ProblemList problems(out);
  LeaderboardRecords boards;
  const auto doc = ParseObject(text, problems);
  if (!doc) return boards;
  ForEachEntry(*doc, problems, [&](const std::string& id, const json& entry) {
    const std::string where = "board \"" + id + "\": ";
    if (!entry.is_object()) {
      problems.Add(where + "a " + entry.type_name() + " where an object belongs; left out");
      return false;
    }
    // The id comes from the key, as the writer does not repeat it inside the entry.
    LeaderboardState board{id, 0, 0, 0};
    for (const BoardMember& member : kBoardMembers) {
      const auto found = entry.find(member.key);
      const std::optional<int64_t> n = found == entry.end() ? std::nullopt : Int64Of(*found);
      // A faulty member costs only itself, not the board: {"best": 50, "submissions": -2} gives
      // best 50, last 0 and submissions 0, with two faults told.
      if (!n || (member.countOfScores && *n < 0)) {
        problems.Add(where + "\"" + member.key + "\" " + (found == entry.end() ? "missing" : "not a fitting whole number") +
                     "; taken as 0");
      } else {
        board.*member.field = *n;
      }
    }
    // Unknown members are reported but not kept, so they are gone once the file is written again.
    for (const auto& member : entry.items()) {
      const std::string& key = member.key();
      const bool known = std::any_of(std::begin(kBoardMembers), std::end(kBoardMembers),
                                     [&key](const BoardMember& m) { return key == m.key; });
      if (!known) problems.Add(where + "unknown member \"" + key + "\" left out");
    }
    boards[id] = board;
    return true;
  });
  return boards;
}

std::string WriteLeaderboardsFile(const LeaderboardRecords& boards) {
  json doc = json::object();
  for (const auto& [id, board] : boards) {
    json entry = json::object();
    for (const BoardMember& member : kBoardMembers) entry[member.key] = board.*member.field;
    doc[id] = std::move(entry);
  }
  return doc.dump(2);
}

// Unlike the other readers, this one puts no replacement in place of a bad value. A made-up 0
// would enter the copy into the choice, where it could lose and be deleted; with nothing returned,
// the service passes the copy over and leaves its files alone.
std::optional<double> ReadPlayTimeFile(std::string_view text, std::vector<std::string>& out) {
  ProblemList problems(out);
  const auto doc = ParseObject(text, problems);
  if (!doc) return std::nullopt;
  const auto found = doc->find("playTime");
  if (found == doc->end() || !found->is_number()) {
    problems.Add(found == doc->end() ? "no \"playTime\"" : "\"playTime\" is not a number");
    return std::nullopt;
  }
  const double playTime = found->get<double>();
  if (!std::isfinite(playTime) || playTime < 0) {
    problems.Add("\"playTime\" is not a finite, non-negative number");
    return std::nullopt;
  }
  return playTime;
}

// Expects a finite number: the library writes NaN and infinity as null, which ReadPlayTimeFile
// refuses. StoreCopy sees to that before it calls.
std::string WritePlayTimeFile(double playTimeSeconds) { return json{{"playTime", playTimeSeconds}}.dump(); }

}  // namespace platform
