#pragma once
// The running quest: the template it was drawn from and the save's one progress record. Making a
// Quest for a template other than the one the record holds starts that quest afresh with a drawn
// goal; making one for the record's own template resumes it.
#include "data/content_records.hpp"
#include "data/save/save_records.hpp"

namespace game {

class Quest {
 public:
  // The last map spot (0-based level) a quest may target.
  static constexpr int AMOUNT_OF_SPOTS = 44;

  explicit Quest(int questId);

  int questId = -1;
  // The first content quest with that id; null when there is none.
  const QuestData* questData = nullptr;

  // The save's record, shared by every Quest; null while no save is in use.
  static QuestSaveData* SaveData();
  // The type of the template, NONE without one.
  QuestType Type() const;

  // Progress as the customization screen shows it: a current value against a goal.
  struct Progress {
    double current = 0;
    double goal = 0;
    // Share of the goal reached, 0 to 1; empty when the goal is 0 or below.
    float Fraction() const;
  };
  Progress GetProgress() const;

  // The first content quest with that id, null when none.
  static const QuestData* FindTemplate(int questId);

  // Adds a kill's coins to a coin quest's count. Like the wallet's balances the count stays a
  // finite number: an amount that is not a number is refused, and a sum past the largest number
  // (an infinite amount too) stays at the largest number, which still reaches any goal. Logged.
  static void AddCoins(QuestSaveData& record, double coins);

  // A coin quest's goal: its drawn share, in per cent, of the coins held.
  static double CoinGoal(double coinsHeld, int goalPercent) { return coinsHeld * (double(float(goalPercent)) / 100.0); }
};

}  // namespace game
