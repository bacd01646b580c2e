#pragma once
// Calls from the enemies into parts of the game that come with later pieces of work. Each hook is
// empty until its owner fills it; every caller tests it, so an empty hook means "that part is not
// there yet" and the step is skipped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/content_records.hpp"
#include "data/save/save_records.hpp"

namespace game {

// The statistics and leaderboards (AnalyticsManager).
struct LeaderboardHook {
  static inline std::function<void(const std::string& board, int64_t score)> sendLeaderboard;
};

// The enemy panel of the main screen (UIEnemyInfo).
struct EnemyPanelHook {
  static inline std::function<void(const EnemyData&, int level)> setup;
};

// The free-boost panel (UIBoost): the modifier of the boost it runs, when it runs one.
struct FreeBoostHook {
  enum class Kind { Coins2x, Damage2x };
  static inline std::function<std::optional<float>(Kind)> runningModifier;

  // The modifier of a running boost of that kind, else 1.
  static double Modifier(Kind kind) {
    if (!runningModifier) return 1;
    std::optional<float> m = runningModifier(kind);
    return m ? double(*m) : 1.0;
  }
};

// The running quest (CustomizeManager.currentQuest with its record) and what the counters call.
struct QuestHook {
  struct Running {
    const QuestData* questData = nullptr;
    game::QuestSaveData* saveData = nullptr;
  };
  static inline std::function<std::optional<Running>()> currentQuest;
  static inline std::function<void()> finishQuest;
};

// The popups that the kill sequence opens or refreshes (through PopupManager).
struct PopupHook {
  static inline std::function<void()> showSoftResetPopup;
  static inline std::function<void()> refreshCustomizePopup;
};

}  // namespace game
