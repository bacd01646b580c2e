#pragma once
// The coin teaser: coins offered for a rewarded advertisement, or for one gem when the player holds
// one, paid through the reward popup. It pays at most once per offer: a second press, or an
// advertisement's reward arriving after a gem paid, does nothing.
#include "core/ad_type.hpp"
#include "ui/hud/ui_teaser_panel.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace game {

class UIAdBasic : public UITeaserPanel {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> iconAd;    // shown to a player without gems
  engine::Ref<engine::GameObject> iconSkip;  // shown to a player with a gem
  AdType adType = AdType::Basic;

  // Whether an offer can be paid at all: an advertisement is ready or the player holds a gem. The
  // scheduler asks the same before it hands an offer over.
  static bool CanBePaid();

  // Opens with `rewardData` for `time` seconds, unless it cannot be paid.
  void Setup(const RewardData& rewardData, float time);
  // The panel's button: one gem when the player has one, else an advertisement.
  void WatchAd();
  // Pays when `type` is this panel's placement, and closes at once in every case.
  void GiveReward(AdType type);

  const RewardData& Reward() const { return _rewardData; }

 protected:
  void OnEnabled() override;

 private:
  RewardData _rewardData;
  bool _paid = false;
};

}  // namespace game
