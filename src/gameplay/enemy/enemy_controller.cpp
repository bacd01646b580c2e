/*
 * Carries one pooled enemy from its setup through its hits to its fall. SetupEnemy fixes the
 * level, and Show then takes health and reward from the content's stats, so Show has to follow
 * before the enemy can be hit anew. Each hit runs through MakeDamage, and the one that empties the
 * health enters KillSequence, which pays the coins and passes the same amount on to the quest
 * check. Managers are looked up at each use and tested for null, so a step whose manager is absent
 * is skipped.
 */
#include "gameplay/enemy/enemy_controller.hpp"

#include <sstream>
#include <string>
#include <utility>

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/number_helper.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "gameplay/customize/bonus_percent.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/customize/quest.hpp"
#include "gameplay/enemy/enemy_content.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/enemy/hit_number_layout.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/loop/reward_type.hpp"
#include "ui/hud/ui_boost.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {
namespace {

// The floating number's two draws, x first and then y.
engine::Vector2 HitNumberDraws() {
  const float x = engine::Random::Range(HitNumberLayout::kDrawXMin, HitNumberLayout::kDrawXMax);
  const float y = engine::Random::Range(HitNumberLayout::kDrawYMin, HitNumberLayout::kDrawYMax);
  return {x, y};
}

// A kill quest below its goal counts the kill when it is the quest's kind of kill; at the goal it
// is finished.
void CountQuestKill(CustomizeManager& quests, game::QuestSaveData& record, bool counts) {
  // The finish test below stands apart from the counting, so a record already at its goal is
  // finished by the next kill of whatever kind. With a goal of 5 and a value of 4, a matching kill
  // makes 5 and finishes the quest in the same call.
  if (counts && record.currentValue < record.goal) {
    record.currentValue += 1;
    quests.UpdateCustomizePopupData();
  }
  if (record.currentValue >= record.goal) quests.FinishQuest();
}

}  // namespace

void EnemyController::OnCreated() {
  OnMessage("Hide", [this] { Hide(); });
}

void EnemyController::OnEnabled() {
  listeners_.Listen<&EnemyController::UpdateEnemyInfo>(EventManagerEnum::LANGUAGE_CHANGED, this);
}

// A level without stats gives 0. An enemy shown with 0 health falls at its first hit, even a
// useless one.
double EnemyController::Health() const {
  const EnemyStatsData* stats = EnemyContent::StatsAt(_level);
  return stats ? stats->hp : 0;
}

double EnemyController::Reward() const {
  const EnemyStatsData* stats = EnemyContent::StatsAt(_level);
  const double reward = stats ? stats->reward : 0;
  // The content may hold a negative reward; a kill never takes coins. Said once a run.
  if (reward < 0) {
    static bool told = false;
    // The flag is shared by all enemies, so only the first level found with a negative reward is
    // named in the log.
    if (!std::exchange(told, true)) {
      std::ostringstream warning;
      warning << "The content gives enemy level " << _level << " a negative reward (" << reward
              << "); its kills pay nothing";
      engine::Debug::LogWarning(warning.str());
    }
    return 0;
  }
  return reward;
}

int EnemyController::DestroyToUnlockNext() const {
  const EnemyStatsData* stats = EnemyContent::StatsAt(_level);
  return stats ? stats->destroyToUnlockNext : 0;
}

double EnemyController::Shield() const {
  const EnemyStatsData* stats = EnemyContent::StatsAt(_level);
  const double s = stats ? stats->shield : 0;
  // Worked out anew for each hit, so a change of worn items counts from the next hit on.
  return LoweredByPercent(s, CustomizeManager::CurrentBonus(BonusType::ShieldIgnore));
}

void EnemyController::SetupEnemy(int level, bool hide) {
  if (!EnemyContent::IsPlayableLevel(level)) {
    engine::Debug::LogWarning("enemy level " + std::to_string(level) + " is not in the content; playing level 0");
    level = 0;
  }
  _level = level;
  const game::EnemyData* record = EnemyContent::EnemyAt(level);
  // With no enemies in the content even level 0 has no record, and the enemy then holds a default
  // one.
  enemyData = record ? *record : game::EnemyData{};
  if (hide) Hide();
}

void EnemyController::Show() {
  // Health and reward are fixed here for this showing, while the multipliers and bonuses are read
  // at the kill.
  _health = _maxHealth = Health();
  _reward = Reward();
  _alive = true;
  if (EnemyManager* manager = EnemyManager::Instance.get())
    if (EnemyHPController* bar = manager->enemyHPController.get()) bar->UpdateData(_health, _maxHealth);
  gameObject().SetActive(true);
  chopsNeededToBeatEnemy = 0;
  // Has to come after SetActive, because the update is skipped for an object that is not active.
  UpdateEnemyInfo();
}

void EnemyController::Hide() { gameObject().SetActive(false); }

void EnemyController::UpdateEnemyInfo() {
  if (gameObject().activeInHierarchy()) StartRoutine(SetupEnemyPanelNextFrame());
}

engine::Routine EnemyController::SetupEnemyPanelNextFrame() {
  auto wait = engine::NextFrame();
  co_await wait;
  // Level and record are read after the wait, so the panel gets what the enemy holds by then.
  if (EnemyManager* manager = EnemyManager::Instance.get())
    if (UIEnemyInfo* panel = manager->enemyInfo.get()) panel->Setup(enemyData, _level);
}

void EnemyController::MakeDamage(bool chainsaw) {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  double m = UIBoost::Modifier(RewardType::Damage2x);
  // A bought damage multiplier doubles the hit before the shield comes off.
  if (save->damageMultiplierCountdown >= 1) m = 2 * m;
  const double a = save->axeDamageV2;
  CustomizeManager* customize = CustomizeManager::Instance.get();
  const double c = customize ? customize->CriticalDamageBonus() : 0;
  const double s = Shield();
  // The multiplier covers the critical bonus but not the shield: axe 10, critical 5, multiplier 2
  // and shield 8 give 2 * 15 - 8 = 22. The chainsaw passes over the shield, and its extra 1 keeps
  // the damage above 0 even for a maximum of 0.
  double d = chainsaw ? _maxHealth + 1 : m * (a + c) - s;

  if (!(d > 0)) {  // also a hit that is not a number
    EventBroker::ExecuteEvent(EventManagerEnum::USELESS);
    SoundManager::Post(&SoundManager::Axe_hit_fail_tree, gameObject());
    // Without this a shield stronger than the hit would heal the enemy: 6 - 10 would add 4 health.
    d = 0;
  } else {
    EventBroker::ExecuteEvent(EventManagerEnum::CHOP);
  }

  _health -= d;
  EnemyManager* manager = EnemyManager::Instance.get();
  if (manager)
    if (EnemyHPController* bar = manager->enemyHPController.get()) bar->UpdateData(_health, _maxHealth);

  if (d > 0) {
    // The sound follows the kind of the enemy on screen, whichever enemy took the hit.
    if (!chainsaw && manager)
      if (EnemyController* active = manager->ActiveEnemy()) {
        SoundManager::Post(HitSoundFor(active->enemyTypeForChop), gameObject());
      }
    if (animator) animator->SetTrigger(AnimationHash::Hit);
  }

  if (manager) {
    // Read before the indicator is borrowed, since the count gives the place of the next number to
    // be lent.
    const unsigned sequence = manager->HitPointIndicatorsLent();
    if (UIHitpointIndicator* number = manager->GetHitPointIndicator()) {
      // Every hit shows what it took off with a minus, a useless one too ("-0").
      std::string text = "-";  // appended, not "-" + text: GCC 12 warns falsely on that form
      text += NumberHelper::ReturnFormattedNumber(d, 100, true);
      number->Setup(text, HitNumberStart(sequence, HitNumberDraws()));
    }
  }

  const int n = ++chopsNeededToBeatEnemy;
  // The _alive test lets one fall pay only once: further hits on a fallen enemy still show numbers
  // but start no second kill sequence.
  if (!(_health > 0) && _alive)
    KillSequence(n, chainsaw);
  else if (n > _badAxeChopLimit)
    EventBroker::ExecuteEvent<bool>(EventManagerEnum::AXE_NOT_GOOD, true);
}

void EnemyController::KillSequence(int chops, bool chainsaw) {
  // The count comes as an argument since the member is reset next. A kill on hit 30 sends false,
  // one on hit 31 sends true.
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::AXE_NOT_GOOD, chops > _badAxeChopLimit);
  chopsNeededToBeatEnemy = 0;
  SoundManager::Post(FallSoundFor(enemyTypeForFall), gameObject());
  _alive = false;
  if (animator) animator->SetTrigger(AnimationHash::Destroyed);

  EnemyManager* manager = EnemyManager::Instance.get();
  if (manager) manager->DelaySetupEnemy(0.3f);

  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  double k = UIBoost::Modifier(RewardType::Coins2x);
  // The two doublers multiply: a boost modifier of 2 with a bought multiplier running makes 4, so
  // a kill reward of 50 pays 200.
  if (save->coinMultiplierCountdown >= 1) k = 2 * k;

  if (destroyParticle && manager) manager->SpawnDestroyParticle(*destroyParticle);

  // Chainsaw kills count neither toward unlocking nor for the cauldron.
  if (!chainsaw) {
    if (manager) manager->CheckUnlockNewEnemy(_level, DestroyToUnlockNext(), true);
    if (GameManager* loop = GameManager::Instance.get()) loop->AddCauldron();
  }

  const double amount = k * (manager ? manager->KillReward(_reward) : _reward);  // not rounded again
  if (GameManager* loop = GameManager::Instance.get()) loop->AddCoinEffect(amount, false);

  CheckQuest(amount);

  const int last = EnemyContent::EnemyCount() - 1;
  // Offered once the highest unlocked level and the level being played are both the content's
  // last. The flag is set even when no popup manager runs.
  if (manager && last == save->level && last == save->curLevel && !manager->shownSoftResetPopup) {
    if (PopupManager* popups = PopupManager::Instance.get()) PopupManager::Show(popups->softResetPopup);
    manager->shownSoftResetPopup = true;
  }
}

void EnemyController::CheckQuest(double reward) {
  CustomizeManager* quests = CustomizeManager::Instance.get();
  if (!quests) return;
  const QuestType type = quests->GetQuestType();
  game::QuestSaveData* counting = quests->CountingRecord(type);
  if (!counting) return;
  game::QuestSaveData& record = *counting;
  switch (type) {
    case QuestType::EARN_COINS:
      // The count may pass the goal: 90 of 100 plus a kill of 25 stands at 115 and finishes the
      // quest.
      if (record.currentCoins < record.goalCoins) Quest::AddCoins(record, reward);
      if (record.currentCoins >= record.goalCoins) quests->FinishQuest();
      break;
    case QuestType::KILL_ENEMY: {
      // The quest counts kills of the enemy of the highest unlocked level at the moment of the kill.
      const SaveData* save = DataManager::SaveInUse();
      if (!save) break;
      const int count = EnemyContent::EnemyCount();
      // A saved level past the list falls back to the last enemy: level 50 with 40 enemies gives
      // index 39. An empty list gives -1, hence no target and no kill counted.
      const game::EnemyData* target = EnemyContent::EnemyAt(save->level < count ? save->level : count - 1);
      CountQuestKill(*quests, record, target && enemyData.id == target->id);
      break;
    }
    case QuestType::KILL_ENEMIES:
      CountQuestKill(*quests, record, true);
      break;
    default:
      break;
  }
}

}  // namespace game
