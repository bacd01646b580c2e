#pragma once
// The cauldron's rewards screen, opened by the full cauldron. It draws three rewards from the
// content's lists (a money multiplier, free upgrades, extra hours of idle-time limit); the player
// takes one, or all three for one gem or a rewarded advertisement. Each reward is shown and claimed
// in the reward popup; the rest of a take-all follows through the game loop. Every closing empties
// the cauldron and counts it.
#include "core/ad_type.hpp"
#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupCauldron : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::GameObject> claimAllButton, iconAd, iconSkip;
  engine::Ref<engine::Label> moneyMultiplierText, freeUpgradesText, maxIdleTimeText;

  // Drawn each time the screen opens; the take-all chain still reads them after it has closed.
  double moneyMultiplier = 0;
  float freeUpgrades = 0;
  float maxIdleTimeIncrease = 0;  // hours

  void CheckForAd(AdType type);
  void SetRewardValues();
  void UpdateData();

  // The buttons. One choice per opening: once a reward is taken (or the screen is closing) the
  // others do nothing.
  void OnDoubleMoneyClick();
  void OnFreeUpgradesClick();
  void OnAddMaxIdleTimeClick();
  // One gem when the player has one, else an advertisement whose reward arrives as AD_Watched.
  void OnClaimAll();

  // Open the reward popup with one reward; also called by the game loop on the closed screen.
  void AddDoubleMoney(bool claimedAll);
  void AddFreeUpgrades(bool claimedAll);
  void AddMaxIdleTime();

  void OnAdWatched(AdType type);
  // Empties the cauldron, then the close animation; once per opening.
  void Close() override;
  // Empties and counts the cauldron, once per opening.
  void ResetCauldron();

 protected:
  void OnEnabled() override;

 private:
  // Whether a choice may still be made in this opening; marks it made.
  bool TakeChoice();

  bool _chosen = false;
  bool _closing = false;
  bool _emptied = false;
  EventListeners listeners_{*this};
};

}  // namespace game
