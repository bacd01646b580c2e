#pragma once
// The enemy lists of the content in use, looked up with bounds checks: the saved levels may point
// past a shorter enemy list that was downloaded since, so every index taken from the content or the
// save goes through here.
#include "data/content_records.hpp"

namespace game {

struct EnemyContent {
  // Length of the content's enemy list (0 when there is none).
  static int EnemyCount();
  // The record of a level, or null when the level is not an index of the list.
  static const EnemyData* EnemyAt(int level);
  static const EnemyStatsData* StatsAt(int level);
  // A level that indexes both the enemy list and the stats list.
  static bool IsPlayableLevel(int level);
};

}  // namespace game
