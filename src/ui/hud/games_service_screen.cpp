#include "ui/hud/games_service_screen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/service_slot.hpp"

namespace game {

namespace {

constexpr const char* kNoService = "The games service is not available.";

// An id as it is shown: bounded, and without the brackets that would read as a text style tag.
std::string ShownId(const std::string& id) {
  std::string shown;
  for (char c : id.substr(0, platform::GamesService::kMaxIdBytes)) shown += (c == '<' || c == '>') ? '?' : c;
  return shown;
}

template <class Entry, class Line>
std::string Lines(const std::vector<Entry>& entries, const char* empty, Line line) {
  if (entries.empty()) return empty;
  std::string text;
  const size_t shown = std::min(entries.size(), GamesServiceScreen::kMaxLines);
  for (size_t i = 0; i < shown; ++i) text += (i ? "\n" : "") + line(entries[i]);
  if (entries.size() > shown) text += "\n... and " + std::to_string(entries.size() - shown) + " more";
  return text;
}

}  // namespace

std::string GamesServiceScreen::AchievementLines(const std::vector<platform::AchievementState>& achievements) {
  return Lines(achievements, "No achievements yet.", [](const platform::AchievementState& a) {
    const double percent = std::isfinite(a.percent) ? std::clamp(a.percent, 0.0, 100.0) : 0.0;
    return ShownId(a.id) + "  " + (a.unlocked ? std::string("unlocked") : std::to_string(int(percent)) + "%");
  });
}

std::string GamesServiceScreen::LeaderboardLines(const std::vector<platform::LeaderboardState>& boards) {
  return Lines(boards, "No scores yet.", [](const platform::LeaderboardState& b) {
    return ShownId(b.boardId) + "  best " + std::to_string(b.best) + "  last " + std::to_string(b.last);
  });
}

void GamesServiceScreen::ShowAchievements() {
  const platform::GamesService* service = platform::ServiceSlot<platform::GamesService>::get();
  Open("Achievements", service ? AchievementLines(service->Achievements()) : kNoService);
}

void GamesServiceScreen::ShowLeaderboards() {
  const platform::GamesService* service = platform::ServiceSlot<platform::GamesService>::get();
  Open("Leaderboards", service ? LeaderboardLines(service->Leaderboards()) : kNoService);
}

void GamesServiceScreen::Open(const std::string& title, const std::string& list) {
  if (engine::Label* label = titleText.get()) label->SetText(title);
  if (engine::Label* label = listText.get()) label->SetText(list);
  gameObject().SetActive(true);
}

void GamesServiceScreen::Close() { gameObject().SetActive(false); }

}  // namespace game
