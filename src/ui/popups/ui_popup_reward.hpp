#pragma once
// The one popup every reward ends in: coins of the coin teaser and of the welcome-back screen, the
// bought multipliers and the cauldron's rewards. `Setup` shows the reward with its icon and texts and
// books coin rewards in the save as unclaimed at once; the claim button pays it. A claim-all reward
// of the cauldron hands the next step of its chain to the game loop.
#include <vector>

#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/loop/reward_type.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

// One reward as its giver describes it; `amount`'s unit depends on the kind (coins, gems, seconds of
// a multiplier, a money multiplier, a number of upgrades, hours of idle time).
struct RewardData {
  RewardType rewardType = RewardType::Soft;
  double amount = 0;
  bool claimedAll = false;   // a step of the cauldron's claim-all chain
  bool welcomeBack = false;  // given by the welcome-back screen
};

class UIPopupReward : public UIPopup {
 public:
  // The least money multiplier a cauldron reward gives.
  static constexpr double kLeastCauldronMultiplier = 1.1;

  // Set in the scene.
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> text;
  std::vector<engine::Sprite> icons;  // by icon slot (IconSlot), at least seven
  engine::Ref<engine::GameObject> claimButton;
  engine::Ref<engine::Label> claimButtonText;

  // The slot of `icons` a kind shows; -1 for a number that is no kind.
  static int IconSlot(RewardType type);

  void Setup(RewardData rewardData);
  // The reward's icon and texts, in the current language.
  void UpdateTexts();
  void Claim();
  void Close() override;
  // Has no effect; a claim of a welcome-back reward calls it.
  void ShowEnjoyingGamePopup() const {}

  const RewardData& rewardData() const { return _rewardData; }

 protected:
  void OnEnabled() override;

 private:
  RewardData _rewardData;
  EventListeners listeners_{*this};
};

}  // namespace game
