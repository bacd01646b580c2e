#pragma once
// The game scene's loop keeper. When the data is loaded it starts the long-running timed routines:
// the idle-reward check, the one-second countdown of the bought multipliers and of their purchase
// cooldowns, and the chainsaw timer. It chains the cauldron's claim-all rewards, decides when the
// rate prompt follows a successful forge, and shows the background environment of the level. It
// also sends the coin bursts of kills and claimed rewards, counts kills into the cauldron, and runs
// the soft and hard resets.
#include <cstdint>
#include <vector>

#include "core/event_listeners.hpp"
#include "data/content_enums.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "gameplay/chainsaw/chainsaw_controller.hpp"
#include "gameplay/loop/environment_model.hpp"
#include "gameplay/loop/reward_type.hpp"

namespace game {

class CauldronController;

class GameManager : public engine::Component {
 public:
  static inline engine::Ref<GameManager> Instance;

  static constexpr const char* kWorldCoin = "CoinEffect";
  static constexpr const char* kInterfaceCoin = "CoinEffectUI";
  // Time away up to this many seconds pays nothing.
  static constexpr double kLeastIdleSeconds = 90;

  // Set in the scene.
  engine::Ref<engine::GameObject> coins;  // the coin counter's rectangle in the currency bar
  engine::Ref<CauldronController> cauldron;  // the main screen's cauldron widget
  engine::Ref<ChainsawController> chainsawController;  // the pickup the chainsaw timer shows
  std::vector<EnvironmentModel> environments;  // must hold a forest, which stands in for the rest

  // The environment last asked for, also when the forest stood in for it.
  EnvironmentType currentEnvironment = EnvironmentType::forest;
  // Counted kills since this scene was loaded; the first one always fills the cauldron.
  int64_t cauldronKillCounter = -1;

  // Coin bursts: `reward` split over 3 to 9 pooled coins that fly to the coin counter and credit
  // their shares on arrival; world coins from kills, interface coins (`UI`) from claimed rewards.
  void AddCoinEffect(double reward, bool UI);
  // Where every coin flies: the lower-left world corner of `coins`, taken when created.
  engine::Vector2 CoinsTargetPosition() const { return coinsTargetPosition; }

  // Shows the background of `type` (the forest when the scene has none) and plays its ambience.
  void SwitchEnvironment(EnvironmentType type);
  // After a claim-all reward was claimed: once the reward popup has closed, the next reward.
  void ShowNextReward(RewardType currentRewardType);
  // After the forge's success screen closed: the rate prompt when this forge count calls for it.
  void CheckRateUs();
  // A kill that counts (not a chainsaw kill) fills the cauldron every so many kills.
  void AddCauldron();
  // Reads the save and the settings and changes nothing; kept for the idle check's callers.
  void ShowEnjoyingGamePopup() const {}

  // The idle reward.
  float GetIdleTimeLimit() const;
  double CalculateIdleReward(int totalSeconds, bool multipliers) const;
  // Runs the idle check again (the app came back from the background).
  void DelayIdleReward();

  // Whether the trading upgrade is high enough for a soft reset: its level, counted from 1, above
  // the content's setting. The screens show the setting + 1 as the level needed.
  static bool CanSoftReset();
  // Starts the player over with a fresh record that keeps what KeptThroughReset names; a soft reset
  // also adds the run's trading value to the lasting trading bonus, a hard one drops that bonus.
  // Saves the new record and reloads the game scene. It does not test CanSoftReset: the buttons do.
  void DoReset(bool softReset);
  // Reports the soft-reset achievement's goals that the count of resets reaches (signed in only).
  void CheckSoftResetAchievement();

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void OnDataLoaded();
  void CheckChainsaw();
  void CheckMultiplieBuyCooldowns();

  engine::Routine CheckIdleReward();
  engine::Routine CheckMultiplierCountdowns();
  engine::Routine CheckForChainsaw();
  engine::Routine NextReward(RewardType currentRewardType);
  engine::Routine ShowRateRoutine();
  engine::Routine SpawnCoinEffects(int num, double _reward, bool UI);

  // Starts `routine` in place of the one `handle` names, so that at most one of its kind runs.
  void Restart(engine::RoutineHandle& handle, engine::Routine routine);

  engine::Vector2 coinsTargetPosition{};
  engine::RoutineHandle countdowns_;
  engine::RoutineHandle chainsawTimer_;
  EventListeners listeners_{*this};
};

}  // namespace game
