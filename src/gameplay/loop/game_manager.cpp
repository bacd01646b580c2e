/*
 * Runs the game scene's timed work and the steps that follow a kill, a claimed reward, a forge or
 * a reset. The data-loaded event starts the idle check, the one-second countdowns and the chainsaw
 * wait as routines that sleep between steps. State lives in the save record, so routines ask for
 * it again after a wait and skip their work when there is none. Idle rewards are computed from the
 * record and the enemy on screen, then handed to the welcome-back screen. A reset replaces the
 * whole record in place, so what must survive is taken out first and put back before listeners are
 * told, the record is saved and the scene reloads.
 */
#include "gameplay/loop/game_manager.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/checked_int.hpp"
#include "core/event_broker.hpp"
#include "core/object_pool_manager.hpp"
#include "core/setup_singleton.hpp"
#include "core/vector_helper.hpp"
#include "data/content_amount.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "gameplay/achievements/achievement_reporter.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/enemy/enemy_controller.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/enemy/kill_rules.hpp"
#include "gameplay/loop/idle_reward.hpp"
#include "gameplay/loop/kept_through_reset.hpp"
#include "gameplay/loop/loop_rules.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "gameplay/wallet/coin_effect.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "platform/audio/audio_middleware.hpp"
#include "platform/service_slot.hpp"
#include "screens/cauldron/ui_popup_cauldron.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "services/ads/ads_manager.hpp"
#include "ui/hud/cauldron_controller.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

constexpr int kFewestCoins = 3;
// The upper bound is left out of the draw, so a burst has at most 9 coins.
constexpr int kMostCoinsExcluded = 10;
constexpr float kMostSpawnGap = 0.05f;  // seconds of game time between two coins
constexpr double kTick = 1;             // the countdowns' step, seconds of game time
// Seconds between two looks at whether the reward popup has closed.
constexpr double kRewardPopupPoll = 0.2;
constexpr double kRateDelay = 1;
constexpr double kIdleDelay = 1;

// Opposite corners of a box; each coin gets a random point inside it.
struct SpawnArea {
  engine::Vector3 min, max;
};
// Where coins appear: world coins beside the enemy, interface coins around the middle of the screen.
const SpawnArea kWorldArea{{0.f, -2.75f, 0.f}, {1.6f, -2.2f, 0.f}};
const SpawnArea kInterfaceArea{{-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}};

bool AdvertisementShowing() {
  const AdsManager* ads = AdsManager::Instance.get();
  return ads && ads->IsWatching();
}

// The rewards screen stays filed while closed: the chain opens its later rewards through it.
UIPopupCauldron* CauldronScreen() {
  PopupManager* popups = PopupManager::Instance.get();
  return popups ? popups->cauldronPopup.get() : nullptr;
}

// A missing manager or popup counts as closed, so the reward chain goes on instead of waiting for
// it.
bool RewardPopupActive() {
  const PopupManager* popups = PopupManager::Instance.get();
  const UIPopup* popup = popups ? popups->rewardPopup.base() : nullptr;
  return popup && popup->gameObject().activeSelf();
}

}  // namespace

using EB = EventBroker;

void GameManager::OnCreated() {
  SetupSingleton(this, Instance, false);
  if (engine::GameObject* counter = coins.get()) {
    engine::Vector3 corners[4];
    counter->transform().GetWorldCorners(corners);
    // Taken once: coins keep flying to this point even if the counter moves later.
    coinsTargetPosition = corners[0].xy();
  } else {
    engine::Debug::LogWarning("No coin counter set: coins fly to the origin");
  }
}

void GameManager::OnEnabled() {
  listeners_.Listen<&GameManager::OnDataLoaded>(EventManagerEnum::DATA_LOADED, this);
  // Both chainsaw events lead to the same restart, so when one follows the other the wait begins
  // anew and no second timer runs beside it.
  listeners_.Listen<&GameManager::CheckChainsaw>(EventManagerEnum::CHAINSAW_CLOSED, this);
  listeners_.Listen<&GameManager::CheckChainsaw>(EventManagerEnum::CHAINSAW_DEACTIVATED, this);
}

// The old routine must be stopped before its handle is overwritten; afterwards nothing here could
// reach it, and two countdowns side by side would take two seconds off per second.
void GameManager::Restart(engine::RoutineHandle& handle, engine::Routine routine) {
  if (handle) StopRoutine(handle);
  handle = StartRoutine(std::move(routine));
}

void GameManager::OnDataLoaded() {
  // Started without a handle, unlike the two below: the check runs once and ends by itself, while
  // those must not run twice.
  StartRoutine(CheckIdleReward());
  Restart(countdowns_, CheckMultiplierCountdowns());
  if (CauldronController* widget = cauldron.get()) widget->UpdateData();
  Restart(chainsawTimer_, CheckForChainsaw());
}

void GameManager::CheckChainsaw() { Restart(chainsawTimer_, CheckForChainsaw()); }

// ---- Countdowns ----

engine::Routine GameManager::CheckMultiplierCountdowns() {
  for (;;) {
    auto tick = engine::WaitForSeconds(kTick);
    co_await tick;
    if (SaveData* save = DataManager::SaveInUse()) {
      TickCountdown(save->coinMultiplierCountdown);
      TickCountdown(save->damageMultiplierCountdown);
    }
    // Sent on every tick, even without a record, and before the purchase cooldowns go down.
    EB::ExecuteEvent(EventManagerEnum::MULTIPLIER_COUNTDOWN);
    CheckMultiplieBuyCooldowns();
  }
}

void GameManager::CheckMultiplieBuyCooldowns() {
  if (SaveData* save = DataManager::SaveInUse()) TickCooldowns(save->multipliersCooldown);
}

// ---- Chainsaw ----

engine::Routine GameManager::CheckForChainsaw() {
  for (;;) {
    // Read anew on each round and used only before the wait, so no reference into the settings is
    // held while the routine sleeps.
    const auto& range = InstalledContent::Settings().chainsawAppearTimer;
    if (!range || range->size() < 2) {
      engine::Debug::LogError("The content has no chainsaw wait range: the chainsaw stays away");
      co_return;
    }
    auto wait = engine::WaitForSeconds(engine::Random::Range((*range)[0], (*range)[1]));
    co_await wait;
    const SaveData* save = DataManager::SaveInUse();
    // In 64 bits: the saved level may be the largest 32-bit number.
    const bool levelTooLow = save && int64_t(save->curLevel) + 1 < InstalledContent::Settings().chainsawAppearMinLevel;
    // The saved level counts from 0. With a minimum of 10, a saved 8 stands for level 9 and draws
    // another wait, while a saved 9 passes.
    if (!save || levelTooLow) continue;  // another wait
    if (chainsawController) chainsawController->Show();
    // The timer ends once the pickup has been shown; the closed or deactivated event starts the
    // next wait.
    co_return;
  }
}

// ---- Reward chain and rate prompt ----

void GameManager::ShowNextReward(RewardType currentRewardType) { StartRoutine(NextReward(currentRewardType)); }

engine::Routine GameManager::NextReward(RewardType currentRewardType) {
  while (RewardPopupActive()) {
    auto poll = engine::WaitForSeconds(kRewardPopupPoll);
    co_await poll;
  }
  // Looked up only after the polling, since the screen may have come or gone in the meantime.
  UIPopupCauldron* screen = CauldronScreen();
  if (!screen) co_return;
  // Each claimed reward names its successor: the cauldron leads to the free upgrades, those to the
  // longer idle time, and any other kind ends the chain.
  switch (currentRewardType) {
    case RewardType::Cauldron:
      screen->AddFreeUpgrades(true);
      break;
    case RewardType::FreeUpgrades:
      screen->AddMaxIdleTime();
      break;
    default:
      break;
  }
}

void GameManager::CheckRateUs() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save || save->ratePositive) return;
  const SettingsData& settings = InstalledContent::Settings();
  // With a first prompt at 5 and a repeat of 10, forge counts 5, 15 and 25 bring the prompt: 15 -
  // 5 = 10 leaves no remainder.
  if (RatePromptDue(save->forgingLevel, settings.ratePopupAfterSuccessfulForge, settings.ratePopupRepeatIfNegative))
    StartRoutine(ShowRateRoutine());
}

engine::Routine GameManager::ShowRateRoutine() {
  auto wait = engine::WaitForSeconds(kRateDelay);
  co_await wait;
  const SaveData* save = DataManager::SaveInUse();
  // 0: never answered, 1: likes the game; 2 (does not) asks no more.
  const bool asks = save && (save->rateLikeGame == 0 || save->rateLikeGame == 1);
  PopupManager* popups = PopupManager::Instance.get();
  if (asks && popups) PopupManager::Show(popups->enjoyingGamePopup);
}

// ---- Environment ----

void GameManager::SwitchEnvironment(EnvironmentType type) {
  // All backgrounds go dark first, so the one lit below is the only one showing whatever was on
  // before.
  for (EnvironmentModel& model : environments)
    if (engine::GameObject* background = model.background.get()) background->SetActive(false);
  auto byType = [this](EnvironmentType t) {
    return std::find_if(environments.begin(), environments.end(), [t](const EnvironmentModel& m) {
      // An entry whose background is not set counts as absent, so the forest stands in for it too.
      return m.type == t && m.background.get();
    });
  };
  auto shown = byType(type);
  if (shown == environments.end()) shown = byType(EnvironmentType::forest);
  if (shown != environments.end()) shown->background->SetActive(true);
  else engine::Debug::LogError("The scene has no forest environment: no background is shown");
  currentEnvironment = type;
  if (SoundManager* bank = SoundManager::Instance.get()) bank->PlayAmbienceMain();
}

// ---- Cauldron ----

void GameManager::AddCauldron() {
  ++cauldronKillCounter;
  // The counter starts at -1, so the first kill makes it 0. With a setting of 5, kills 1, 6 and 11
  // fill the cauldron.
  if (ContentRemainder(cauldronKillCounter, InstalledContent::Settings().cauldronIncreasePerXKills) != 0) return;
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  const int64_t filled =
      int64_t(save->cauldron) + 1 + ContentAmount(CustomizeManager::CurrentBonus(BonusType::CauldronFill), "the cauldron fill bonus");
  // Capped while still in 64 bits, so a large bonus can neither overflow the saved number nor push
  // it past full.
  save->cauldron = int32_t(std::min<int64_t>(filled, CauldronController::kFull));
  if (CauldronController* widget = cauldron.get()) widget->UpdateData();
}

// ---- Idle reward ----

float GameManager::GetIdleTimeLimit() const {
  const SaveData* save = DataManager::SaveInUse();
  return IdleTimeLimit(InstalledContent::Settings().idleInitialTime, save ? save->idleTimeBonus : 0.f);
}

double GameManager::CalculateIdleReward(int totalSeconds, bool multipliers) const {
  const SaveData* save = DataManager::SaveInUse();
  EnemyManager* enemies = EnemyManager::Instance.get();
  EnemyController* enemy = enemies ? enemies->ActiveEnemy() : nullptr;
  // Without an enemy there is nothing to measure the axe against, so the time earns nothing.
  if (!save || !enemy) return 0;
  IdleRewardInputs in;
  in.axeDamage = save->axeDamageV2;
  in.enemyHealth = enemy->Health();
  in.enemyShield = enemy->Shield();
  in.tradedReward = enemies->AddTradingBonus(enemy->Reward());
  in.autoSwingMultiplicator = InstalledContent::Settings().autoSwingMultiplicator;
  in.fitnessValue = float(UpgradeHelper::GetFitnessValueOf(*save));
  in.autoSwingBonus = CustomizeManager::CurrentBonus(BonusType::AutoSwingIncrease);
  // A countdown of 1 or more is running, the same threshold at which the tick still takes a second
  // off.
  in.damageMultiplierRunning = save->damageMultiplierCountdown >= 1;
  in.coinMultiplierRunning = save->coinMultiplierCountdown >= 1;
  // For example, damage 15 against shield 5 lands 10 a hit, so 95 health takes 10 hits. If 600
  // seconds hold 100 swings, that is 10 kills, and at 7 coins each the reward is 70.
  return IdleReward(in, totalSeconds, multipliers);
}

void GameManager::DelayIdleReward() { StartRoutine(CheckIdleReward()); }

engine::Routine GameManager::CheckIdleReward() {
  // Time spent watching an advertisement is not time away. The check ends here and does not try
  // again by itself.
  if (AdvertisementShowing()) co_return;
  const SaveData* save = DataManager::SaveInUse();
  if (!save) co_return;
  // Counted before the wait; a clock set back gives a negative time and no reward.
  double away = engine::Time::Now().SecondsSince(save->lastSave);
  // With 2 hours from the content and 600 bonus seconds the cap is 7800, however long the player
  // was gone.
  away = std::min(away, double(GetIdleTimeLimit()));
  auto wait = engine::WaitForSeconds(kIdleDelay);
  co_await wait;
  // Exactly 90 seconds still pays nothing; the negated test also turns away an undefined time.
  if (!(away > kLeastIdleSeconds)) co_return;
  const double reward = CalculateIdleReward(CheckedInt(away), false);
  if (!(reward > 0)) co_return;
  PopupManager* popups = PopupManager::Instance.get();
  UIPopupWelcomeBack* welcomeBack = popups ? popups->welcomeBackPopup.get() : nullptr;
  if (!welcomeBack) {
    // Without the screen the time away stays counted, to be offered once there is one.
    engine::Debug::Log("Idle reward of " + std::to_string(reward) + " coins: no welcome-back screen to show it");
    co_return;
  }
  welcomeBack->Setup(reward, float(away), false);
  // Moves the start of the counted time to now, so a later check does not offer the same absence
  // again.
  if (SaveData* current = DataManager::SaveInUse()) current->lastSave = engine::Time::Now();
}

// ---- Coin bursts ----

void GameManager::AddCoinEffect(double reward, bool UI) {
  const int n = engine::Random::Range(kFewestCoins, kMostCoinsExcluded);
  // Equal shares: 100 coins over 4 pieces give 25 each.
  StartRoutine(SpawnCoinEffects(n, reward / n, UI));
}

engine::Routine GameManager::SpawnCoinEffects(int num, double _reward, bool UI) {
  const char* templateName = UI ? kInterfaceCoin : kWorldCoin;
  const SpawnArea& area = UI ? kInterfaceArea : kWorldArea;
  for (int i = 0; i < num; ++i) {
    // Fetched for each coin, because the routine sleeps between coins and the pool may be gone by
    // the next one.
    ObjectPoolManager* pool = ObjectPoolManager::Instance.get();
    engine::GameObject* coin = pool ? pool->GetPooledObject(templateName) : nullptr;
    CoinEffect* effect = coin ? coin->GetComponent<CoinEffect>() : nullptr;
    if (effect) {
      const engine::Vector2 at = VectorHelper::GetRandomVectorInBounds(area.min, area.max);
      coin->transform().SetPosition(engine::Vector3(at.x, at.y, 0));
      effect->Setup(_reward);
    } else {
      // Without a pooled coin the share would vanish; it is credited at once instead.
      engine::Debug::LogError(std::string("No pooled coin \"") + templateName + "\": its share is credited at once");
      if (WalletManager* wallet = WalletManager::Instance.get()) wallet->AddSoft(_reward);
    }
    SoundManager::Post(&SoundManager::Coins_collect, gameObject());
    auto gap = engine::WaitForSeconds(engine::Random::Range(0.f, kMostSpawnGap));
    co_await gap;
  }
}

// ---- Resets ----

bool GameManager::CanSoftReset() {
  const SaveData* save = DataManager::SaveInUse();
  // A missing record or trading upgrade means no soft reset. The level counts from 0: with a
  // setting of 9, a saved 9 passes (10 > 9) and a saved 8 does not.
  const UpgradeSaveData* trading = save ? UpgradeHelper::GetUpgradeForType(*save, UpgradeType::Trading) : nullptr;
  // In 64 bits: the saved level may be the largest 32-bit number.
  return trading && int64_t(trading->level) + 1 > InstalledContent::Settings().softResetEnabledAfterTradeLevel;
}

void GameManager::DoReset(bool softReset) {
  DataManager* manager = DataManager::Instance.get();
  if (!manager) {
    engine::Debug::LogError("No data manager: there is no record to reset");
    return;
  }
  SaveData& old = manager->data;
  if (!old.persistentData) old.persistentData.emplace();
  // Raised before the kept members are taken, so the new count travels into the fresh record with
  // the other lifetime counters.
  old.persistentData->softResets += 1;
  const UpgradeSaveData* trading = UpgradeHelper::GetUpgradeForType(old, UpgradeType::Trading);
  // Copied out as a number, because the pointer leads into the record that is replaced below.
  const double tradingValue = trading ? trading->value : 0;
  KeptThroughReset kept = KeptThroughReset::TakeFrom(old);

  // Overwrites the very object `old` refers to; from here on only `kept` and `tradingValue` hold
  // anything of the former run.
  manager->data = SaveData{};
  manager->FixDataAfterLoad();
  SaveData& fresh = manager->data;
  // A run worth 3 on top of an earlier 5 leaves 8. It must come before `kept` is moved from; a
  // hard reset skips it and keeps the fresh record's value.
  if (softReset) fresh.softResetTradingValue = tradingValue + kept.softResetTradingValue;
  std::move(kept).PutInto(fresh, engine::Time::Now());

  // The enemy is set up from the fresh record before the events go out, so listeners do not meet
  // the one of the former run.
  if (EnemyManager* enemies = EnemyManager::Instance.get()) enemies->SetupEnemy(true);
  CustomizeManager* customize = CustomizeManager::Instance.get();
  if (customize) customize->currentQuest.reset();
  for (EventManagerEnum event : {EventManagerEnum::WALLET_UPDATE, EventManagerEnum::MAIN_HUD_UPDATE,
                                 EventManagerEnum::FORGE_SUCCESS, EventManagerEnum::RESET,
                                 EventManagerEnum::EQUIPED_ITEM, EventManagerEnum::NEW_ENEMY})
    EB::ExecuteEvent(event);
  CheckSoftResetAchievement();
  // Saved once the record is complete and before the scene reload that ends the reset.
  manager->Save();
  if (customize) customize->Initialize(false);
  if (platform::AudioMiddleware* audio = platform::ServiceSlot<platform::AudioMiddleware>::get()) audio->StopAll();
  manager->LoadGameSceneRoutine();
}

void GameManager::CheckSoftResetAchievement() {
  const DataManager* manager = DataManager::Instance.get();
  const SaveData* save = DataManager::SaveInUse();
  if (!manager || !manager->SocialActivated() || !save) return;
  const Achievements* entry = FindAchievementEntry(AchievementType::SoftReset);
  if (!entry) return;
  const int64_t resets = save->persistentData ? save->persistentData->softResets : 0;
  ReportAchievementGoals(*entry, [resets](const AchievementsGoals& goal) {
    // 3 resets towards a goal of 5 make 60 percent and are not reported; 5 make 100 and are.
    return !(float(resets) / float(goal.goal) * 100.f < 100.f);
  });
}

}  // namespace game
