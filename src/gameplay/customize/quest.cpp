/*
 * Joins a quest's template in the content to its record in the save. Constructing a Quest is what
 * starts it: an id other than the record's draws a goal and writes a new record, while the same id
 * resumes the old one. Counters add to that record, and GetProgress turns it into a current value
 * and a goal in the way its type needs.
 */
#include "gameplay/customize/quest.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "gameplay/enemy/enemy_content.hpp"

namespace game {

namespace {

// The upgrade whose level a level quest raises; nullopt for every other type.
std::optional<UpgradeType> UpgradeOf(QuestType type) {
  switch (type) {
    case QuestType::REACH_LUCK_LEVEL: return UpgradeType::Luck;
    case QuestType::REACH_MIN_DMG_LEVEL: return UpgradeType::MinDamage;
    case QuestType::REACH_MAX_DMG_LEVEL: return UpgradeType::MaxDamage;
    case QuestType::REACH_TRADE_LEVEL: return UpgradeType::Trading;
    case QuestType::REACH_BLACKSMITH_LEVEL: return UpgradeType::Blacksmith;
    case QuestType::REACH_AUTOSWING_LEVEL: return UpgradeType::Fitness;
    default: return std::nullopt;
  }
}

bool IsUpgradeCountQuest(QuestType type) {
  // A range test, so the upgrade-count types must stay together between these two in the enum.
  return type >= QuestType::UPGRADE_MIN_DMG && type <= QuestType::UPGRADE_AUTOSWING;
}

int UpgradeLevel(const SaveData& save, UpgradeType type) {
  auto it = std::find_if(save.upgradeSaveData.begin(), save.upgradeSaveData.end(),
                         [type](const UpgradeSaveData& u) { return u.upgradeType == type; });
  // An upgrade without an entry in the save counts as level 0.
  return it == save.upgradeSaveData.end() ? 0 : it->level;
}

// A coin amount past the largest number, kept at the largest number (logged).
double Finite(double coins, const char* what) {
  if (std::isfinite(coins)) return coins;
  std::ostringstream warning;
  warning << "A coin quest's " << what << " went past the largest number; kept at the largest number";
  engine::Debug::LogWarning(warning.str());
  return coins < 0 ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
}

// A new record for `data`, its goal drawn and adjusted to the player's standing.
QuestSaveData NewRecord(const QuestData& data, const SaveData& save) {
  QuestSaveData record;
  record.questId = data.id;
  // The draw's upper bound is exclusive; taken in 64 bits since the content may hold the largest int.
  const int upper = int(std::min<int64_t>(int64_t(data.amountTo) + 1, INT32_MAX));
  // Amounts from 3 to 5 give an upper bound of 6 and a goal of 3, 4 or 5.
  record.goal = engine::Random::Range(data.amountFrom, upper);
  switch (data.type) {
    case QuestType::KILL_ENEMY: {
      const int m = std::min(save.level, EnemyContent::EnemyCount());
      const EnemyData* last = EnemyContent::EnemyAt(Quest::AMOUNT_OF_SPOTS);
      // Up to AMOUNT_OF_SPOTS the number itself serves as the enemy id. Beyond it the id comes
      // from the entry at that position, or is AMOUNT_OF_SPOTS if there is none.
      record.enemyId = m <= Quest::AMOUNT_OF_SPOTS ? m : (last ? last->id : Quest::AMOUNT_OF_SPOTS);
      break;
    }
    case QuestType::REACH_MAP_LEVEL:
      // The draw is a distance from the current level: 5 drawn at level 20 asks for level 25,
      // unless the cap is lower.
      record.goal = int(std::min<int64_t>(int64_t(record.goal) + save.level, Quest::AMOUNT_OF_SPOTS));
      break;
    case QuestType::EARN_COINS:
      record.goalCoins = Finite(Quest::CoinGoal(save.softAmount, record.goal), "goal");
      break;
    default:
      if (const auto upgrade = UpgradeOf(data.type)) {
        // The drawn distance is kept before the goal becomes an absolute level: 3 drawn with the
        // upgrade at level 4 stores a progressGoal of 3 and a goal of 7.
        record.progressGoal = record.goal;
        record.goal = int(std::clamp<int64_t>(int64_t(record.goal) + UpgradeLevel(save, *upgrade), INT32_MIN, INT32_MAX));
      }
      break;
  }
  return record;
}

}  // namespace

const QuestData* Quest::FindTemplate(int questId) {
  const GameData* content = InstalledContent::Data();
  if (!content || !content->quests) return nullptr;
  const auto& quests = *content->quests;
  auto it = std::find_if(quests.begin(), quests.end(), [questId](const QuestData& q) { return q.id == questId; });
  return it == quests.end() ? nullptr : &*it;
}

Quest::Quest(int id) : questId(id), questData(FindTemplate(id)) {
  game::SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  QuestSaveData& record = save->questSaveData;
  // The record stays untouched when the quest resumes, when a finished one waits for its claim, or
  // when the content lacks the id.
  if (id == record.questId || record.finished || !questData) return;
  record = NewRecord(*questData, *save);
}

QuestSaveData* Quest::SaveData() {
  game::SaveData* save = DataManager::SaveInUse();
  return save ? &save->questSaveData : nullptr;
}

QuestType Quest::Type() const { return questData ? questData->type : QuestType::NONE; }

Quest::Progress Quest::GetProgress() const {
  const QuestSaveData* record = SaveData();
  const game::SaveData* save = DataManager::SaveInUse();
  if (!record || !save) return {};
  const QuestType type = Type();
  if (type == QuestType::EARN_COINS) return {record->currentCoins, record->goalCoins};
  // Both sides are shown one higher than stored, so level 9 with goal 12 reads 10 of 13.
  if (type == QuestType::REACH_MAP_LEVEL) return {double(save->level) + 1, double(record->goal) + 1};
  if (UpgradeOf(type)) return {double(record->currentValue), double(record->progressGoal) - 1};
  if (IsUpgradeCountQuest(type)) return {0, 1};
  return {double(record->currentValue), double(record->goal)};
}

void Quest::AddCoins(QuestSaveData& record, double coins) {
  // Refused before the addition, since Finite would turn a NaN sum into the largest number.
  if (std::isnan(coins)) {
    engine::Debug::LogWarning("A coin quest refused an amount that is not a number");
    return;
  }
  record.currentCoins = Finite(record.currentCoins + coins, "count");
}

float Quest::Progress::Fraction() const {
  // Written as a negation so that a NaN goal ends here too, along with zero and negative ones.
  if (!(goal > 0)) return 0.f;
  const float share = float(current) / float(goal);
  // 30 of 120 gives 0.25, and 150 of 120 is held at 1.
  return share > 0.f ? std::min(share, 1.f) : 0.f;  // a NaN share is empty too
}

}  // namespace game
