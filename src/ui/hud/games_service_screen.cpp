/*
 * Builds the achievement and leaderboard texts and shows them on one shared screen. The Show
 * methods fetch the service's states, the Lines template sorts, cuts and joins them, and Open
 * fills the labels and activates the object. The text is a snapshot: it stays as it was until a
 * Show method is called again.
 */
#include "ui/hud/games_service_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "data/installed_content.hpp"
#include "platform/service_slot.hpp"
#include "ui/hud/games_service_names.hpp"

namespace game {

namespace {

// An id as it is shown when the content has no name for it: bounded, and without the brackets that
// would read as a text style tag.
std::string ShownId(const std::string& id) {
  std::string shown;
  // Each bracket is replaced by one character, so "a<b>" becomes "a?b?" and the length limit still
  // holds.
  for (char c : id.substr(0, platform::GamesService::kMaxIdBytes)) shown += (c == '<' || c == '>') ? '?' : c;
  return shown;
}

template <class... Args>
std::string Tr(std::string_view key, Args&&... args) {
  return InstalledContent::Translations().t(key, std::forward<Args>(args)...);
}

// One line per entry, in the content's order (`rank`), those it does not list last as they came.
template <class Entry, class Rank, class Line>
std::string Lines(std::vector<Entry> entries, std::string_view emptyKey, Rank rank, Line line) {
  if (entries.empty()) return Tr(emptyKey);
  // Unlisted entries all share the rank kUnlisted, so the sort must be stable to keep them in the
  // order they came.
  std::stable_sort(entries.begin(), entries.end(),
                   [&rank](const Entry& a, const Entry& b) { return rank(a) < rank(b); });
  std::string text;
  // The cut comes after the sort, so unlisted entries are the first to be left out. With 34
  // entries, 30 are shown and the last line reports 4.
  const size_t shown = std::min(entries.size(), GamesServiceScreen::kMaxLines);
  for (size_t i = 0; i < shown; ++i) text += (i ? "\n" : "") + line(entries[i]);
  if (entries.size() > shown) text += "\n" + Tr("games_service.more", std::to_string(entries.size() - shown));
  return text;
}

}  // namespace

std::string GamesServiceScreen::AchievementLines(const std::vector<platform::AchievementState>& achievements) {
  const auto rank = [](const platform::AchievementState& a) { return AchievementRank(a.id); };
  return Lines(achievements, "games_service.no_achievements", rank, [](const platform::AchievementState& a) {
    // Clamping would let NaN through, and converting that to int is undefined, so a value that is
    // not finite counts as 0. A value of 120 becomes 100.
    const double percent = std::isfinite(a.percent) ? std::clamp(a.percent, 0.0, 100.0) : 0.0;
    const std::string name = AchievementName(a.id).value_or(ShownId(a.id));
    // The conversion to int drops the fraction: 99.9 is shown as 99, not rounded up to 100.
    return a.unlocked ? Tr("games_service.achievement_unlocked", name)
                      : Tr("games_service.achievement_progress", name, std::to_string(int(percent)));
  });
}

std::string GamesServiceScreen::LeaderboardLines(const std::vector<platform::LeaderboardState>& boards) {
  const auto rank = [](const platform::LeaderboardState& b) { return LeaderboardRank(b.boardId); };
  return Lines(boards, "games_service.no_scores", rank, [](const platform::LeaderboardState& b) {
    return Tr("games_service.score_line", LeaderboardName(b.boardId).value_or(ShownId(b.boardId)),
              std::to_string(b.best), std::to_string(b.last));
  });
}

void GamesServiceScreen::ShowAchievements() {
  // A missing service gives the "unavailable" text, whereas a service with no entries gives the
  // empty-list text from Lines.
  const platform::GamesService* service = platform::ServiceSlot<platform::GamesService>::get();
  Open(Tr("games_service.achievements"),
       service ? AchievementLines(service->Achievements()) : Tr("games_service.unavailable"));
}

void GamesServiceScreen::ShowLeaderboards() {
  const platform::GamesService* service = platform::ServiceSlot<platform::GamesService>::get();
  Open(Tr("games_service.leaderboards"),
       service ? LeaderboardLines(service->Leaderboards()) : Tr("games_service.unavailable"));
}

void GamesServiceScreen::Open(const std::string& title, const std::string& list) {
  // The labels are filled before the object is activated, so the screen does not appear with the
  // previous list.
  if (engine::Label* label = titleText.get()) label->SetText(title);
  if (engine::Label* label = listText.get()) label->SetText(list);
  gameObject().SetActive(true);
}

void GamesServiceScreen::Close() { gameObject().SetActive(false); }

}  // namespace game
