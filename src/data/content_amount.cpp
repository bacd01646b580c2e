/*
 * A mutex-guarded set of names already reported lets one warning through for each.
 */
#include "data/content_amount.hpp"

#include <mutex>
#include <set>

#include "engine/log.hpp"

namespace game {

void ReportUnsoundContentAmount(std::string_view what, const std::string& amount) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> told;
  {
    std::lock_guard lock(mutex);
    // Keyed by name alone, so a later, different amount goes unlogged.
    if (!told.emplace(what).second) return;
  }
  engine::Debug::LogWarning("The content gives " + std::string(what) + " as " + amount + "; it counts as 0");
}

}  // namespace game
