/*
 * Turns the content's ids and the service's states into plain row values, then draws them as the
 * children of a scrolling list in a popup. The two Show functions fetch the service and have the
 * static row builders merge its entries with the content's list. Open then replaces the rows on
 * screen, fits the list's height and shows the popup. The rows are a snapshot: a change in the
 * service or the save shows up at the next opening. Without a service the list stays empty, even
 * though the content has ids to offer.
 */
#include "ui/hud/games_service_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "platform/service_slot.hpp"
#include "ui/hud/games_service_names.hpp"

namespace game {

namespace {

// Dimmed rows: the cell and its icon greyed, the texts faded.
constexpr engine::Color kDimmedCell{0.55f, 0.55f, 0.55f, 1};
constexpr float kDimmedTextAlpha = 0.6f;
constexpr int kLargeNameSize = 70;

// An id as it is shown when the content has no name for it: bounded, and without the brackets that
// would read as a text style tag.
std::string ShownId(const std::string& id) {
  std::string shown;
  // Each bracket is replaced one for one, so the length stays within the bound: "<b>x" is shown as
  // "?b?x".
  for (char c : id.substr(0, platform::GamesService::kMaxIdBytes)) shown += (c == '<' || c == '>') ? '?' : c;
  return shown;
}

template <class... Args>
std::string Tr(std::string_view key, Args&&... args) {
  return InstalledContent::Translations().t(key, std::forward<Args>(args)...);
}

// Gives the conditional expressions below a second branch of the vector type, since a bare {}
// cannot stand there.
std::vector<GamesServiceRow> NoRows() { return {}; }

std::string Amount(double value) { return NumberHelper::ReturnFormattedNumber(value, kLargeNameSize, true); }

// The content's ids first, in its order, each with the service's entry when it has one; then the
// service's entries the content does not list, as they came.
template <class Entry, class IdOf, class MakeRow>
std::vector<GamesServiceRow> ListedThenOthers(const std::vector<std::string>& listed, const std::vector<Entry>& entries,
                                              IdOf idOf, MakeRow makeRow) {
  // With A, B, C listed and entries C, X, A from the service, the rows are A, B, C, X, and B's is
  // made with a null entry.
  std::vector<GamesServiceRow> rows;
  const std::unordered_set<std::string> listedSet(listed.begin(), listed.end());
  for (const std::string& id : listed) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return idOf(e) == id; });
    // makeRow must cope with null. The pointer leads into the caller's vector, so a row has to
    // copy what it needs.
    rows.push_back(makeRow(id, found == entries.end() ? nullptr : &*found));
  }
  for (const Entry& entry : entries)
    if (!listedSet.contains(idOf(entry))) rows.push_back(makeRow(idOf(entry), &entry));
  return rows;
}

// Only the alpha is changed; the label keeps the colour the scene gave it.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text, float alpha) {
  engine::Label* l = label.get();
  if (!l) return;
  l->SetText(text);
  l->color.a = alpha;
}

}  // namespace

std::vector<GamesServiceRow> GamesServiceScreen::AchievementRows(
    const std::vector<platform::AchievementState>& achievements) {
  using State = platform::AchievementState;
  const auto idOf = [](const State& a) -> const std::string& { return a.id; };
  return ListedThenOthers(ListedAchievementIds(), achievements, idOf, [](const std::string& id, const State* state) {
    GamesServiceRow row;
    row.name = AchievementName(id).value_or(ShownId(id));
    // The service's word on an unlocked goal goes before the save's count. Returning here leaves
    // progress empty, so the row has no bar and is not dimmed.
    if (state && state->unlocked) {
      row.kind = GamesServiceRow::Kind::Unlocked;
      row.value = Tr("games_service.unlocked");
      return row;
    }
    row.kind = GamesServiceRow::Kind::Locked;
    row.dimmed = true;
    // The goal is a divisor and the clamp's upper bound below, so it must be above 0; otherwise
    // the service's percentage is used.
    if (const std::optional<GoalProgress> progress = AchievementProgress(id); progress && progress->goal > 0) {
      // What the save counts, which the service hears of only when the goal is reached.
      const int64_t done = std::clamp<int64_t>(progress->done, 0, progress->goal);
      // 12 of 50 fills 0.24 of the bar. A save at 60 of 50 shows 50 of 50, and the row stays
      // locked until the service reports the goal as unlocked.
      row.progress = double(done) / double(progress->goal);
      row.detail = Tr("games_service.goal_progress", Amount(double(done)), Amount(double(progress->goal)));
    } else {
      // The finiteness test has to come first, as clamp would let a NaN through to the int
      // conversion, where its result is undefined.
      const double percent = state && std::isfinite(state->percent) ? std::clamp(state->percent, 0.0, 100.0) : 0.0;
      row.progress = percent / 100;
      // The text drops the fraction while the bar keeps it: 99.9 reads as 99 but fills 0.999.
      row.detail = Tr("games_service.percent", int(percent));
    }
    return row;
  });
}

std::vector<GamesServiceRow> GamesServiceScreen::LeaderboardRows(const std::vector<platform::LeaderboardState>& boards) {
  using State = platform::LeaderboardState;
  const auto idOf = [](const State& b) -> const std::string& { return b.boardId; };
  return ListedThenOthers(NamedLeaderboardIds(), boards, idOf, [](const std::string& id, const State* state) {
    GamesServiceRow row;
    row.kind = GamesServiceRow::Kind::Board;
    // The id stands in for boards the service holds but LeaderboardName does not know, which come
    // after the listed ones.
    row.name = LeaderboardName(id).value_or(ShownId(id));
    row.dimmed = !state;
    // A missing entry shows a dash, which keeps it apart from a real best score of 0.
    row.value = state ? Amount(double(state->best)) : "\u2013";
    row.detail = state ? Tr("games_service.last_score", Amount(double(state->last))) : Tr("games_service.no_scores");
    return row;
  });
}

void GamesServiceRowView::Show(const GamesServiceRow& row) {
  const float textAlpha = row.dimmed ? kDimmedTextAlpha : 1;
  // Both cases set a colour, so a view that showed a dimmed row before is brought back to full
  // brightness.
  if (engine::Image* cell = background.get()) cell->color = row.dimmed ? kDimmedCell : engine::Color{1, 1, 1, 1};
  if (engine::Image* picture = icon.get()) {
    picture->sprite = row.kind == GamesServiceRow::Kind::Board      ? boardIcon
                      : row.kind == GamesServiceRow::Kind::Unlocked ? unlockedIcon
                                                                    : lockedIcon;
    picture->color = row.dimmed ? kDimmedCell : engine::Color{1, 1, 1, 1};
  }
  SetText(nameText, row.name, textAlpha);
  SetText(valueText, row.value, textAlpha);
  // Progress decides where the detail goes, on the bar or on the line below the name; the other
  // label is emptied so that the text never appears twice.
  const bool withBar = row.progress.has_value();
  if (engine::GameObject* o = bar.get()) o->SetActive(withBar);
  if (engine::Image* fill = barFill.get()) fill->SetFillAmount(float(row.progress.value_or(0)));
  // The bar's text keeps full alpha even in a dimmed row.
  SetText(barText, withBar ? row.detail : "", 1);
  SetText(detailText, withBar ? "" : row.detail, textAlpha);
}

void GamesServiceScreen::ShowAchievements() {
  const platform::GamesService* service = platform::ServiceSlot<platform::GamesService>::get();
  // The last argument is seen only if there are no rows, and tells a service with nothing to list
  // from no service at all.
  Open(Tr("games_service.achievements"), service ? AchievementRows(service->Achievements()) : NoRows(),
       Tr(service ? "games_service.no_achievements" : "games_service.unavailable"));
}

void GamesServiceScreen::ShowLeaderboards() {
  const platform::GamesService* service = platform::ServiceSlot<platform::GamesService>::get();
  Open(Tr("games_service.leaderboards"), service ? LeaderboardRows(service->Leaderboards()) : NoRows(),
       Tr(service ? "games_service.no_scores" : "games_service.unavailable"));
}

void GamesServiceScreen::Open(const std::string& title, const std::vector<GamesServiceRow>& rows,
                              const std::string& whenEmpty) {
  if (engine::Label* label = titleText.get()) label->SetText(title);
  if (engine::Label* label = emptyText.get()) {
    label->SetText(whenEmpty);
    // Set on each opening, as the label may still be on or off from the list shown before.
    label->gameObject().SetActive(rows.empty());
  }
  if (engine::GameObject* container = list.get()) {
    engine::Engine& engine = engine::Engine::current();
    // Destroying takes a child out of the list at once.
    while (container->childCount() > 0) engine.Destroy(container->child(container->childCount() - 1));
    for (const GamesServiceRow& row : rows)
      if (auto* view = engine.Instantiate(rowTemplate, container)->GetComponent<GamesServiceRowView>()) view->Show(row);
    engine::Transform& content = container->transform();
    // The height follows the row count, 10 rows at a step of 120 making 1200; the width is left as
    // it is.
    content.SetSize({content.rect().width, rowStep * float(rows.size())});
  }
  // Comes after the resizing, because a normalized position is relative to the content's height.
  if (engine::ScrollRect* view = scroll.get()) view->SetVerticalNormalizedPosition(1);
  Show();
}

// Read from the list's children, so there is no second record to keep in step. The pointers last
// until the next opening, which destroys these rows.
std::vector<const GamesServiceRowView*> GamesServiceScreen::Rows() const {
  std::vector<const GamesServiceRowView*> rows;
  if (const engine::GameObject* container = list.get())
    for (size_t i = 0; i < container->childCount(); ++i)
      if (const auto* view = container->child(i)->GetComponent<GamesServiceRowView>()) rows.push_back(view);
  return rows;
}

}  // namespace game
