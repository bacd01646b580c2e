#pragma once
// Reporting achievement goals to the games service. A goal is reported at 100 percent when its
// content entry names it (a non-empty id), the caller's test says it is reached, and the save does
// not hold its id yet; the id joins the save in use when the service confirms, and only once (two
// reports of one id may both be confirmed, and a reset may have replaced the save meanwhile).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/content_records.hpp"
#include "data/save/save_data.hpp"

namespace game {

// Whether the list holds the id; the same cost however long the list (an index follows it).
bool HoldsAchievement(const std::optional<std::vector<std::string>>& ids, const std::string& id);

// The first content entry of this type, or of this enemy; null when there is none (or no content).
const Achievements* FindAchievementEntry(AchievementType type);
const Achievements* FindAchievementEntryForEnemy(int enemyId);

// Reports each goal of `entry` that `reached` accepts. Nothing happens without a games service.
void ReportAchievementGoals(const Achievements& entry, const std::function<bool(const AchievementsGoals&)>& reached);

}  // namespace game
