#pragma once
// The forge: sells a chance at a new axe. A click plays the forging animation; its end event pays
// the price and rolls for success. A failure lowers the booster, so the next roll is likelier; a
// success draws the new axe's damage, sells the old axe for 80 percent of its damage, costs one
// fitness step for every two damage upgrades since the last success, and is counted. The free-luck
// button (one gem or one advertisement) makes the next forge certain.
#include <string>

#include "core/ad_type.hpp"
#include "core/event_listeners.hpp"
#include "data/save/cost.hpp"
#include "engine/animator.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupForge : public UIPopup {
 public:
  // Every forge succeeds until this many have succeeded.
  static constexpr int kGuaranteedForges = 3;
  static constexpr double kSaleShare = 0.8;
  // From this damage on the success panel shows no gain.
  static constexpr double kGainTextLimit = 1'000'000;
  static constexpr int kTutorialForgeStep = 3;
  static constexpr double kPointerDelaySeconds = 0.5;

  // Set in the scene.
  engine::Ref<engine::Label> minText, maxText, currentDamageText, successRateText, priceText;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::GameObject> freeButton, freeIconAd, freeIconSkip;
  engine::Ref<engine::GameObject> successObject, failureObject;
  engine::Ref<engine::Animator> successPopupAnimator, failurePopupAnimator;
  engine::Ref<engine::Image> successNewAxeImage;
  // The picture of the axe in hand, beside its damage (optional).
  engine::Ref<engine::Image> currentAxeImage;
  engine::Ref<engine::Label> successPrevDamageText, successDamageUpgradeText, successOldAxeSoldForText;
  engine::Ref<engine::Label> failureTitleText, failureDescriptionText, failureHintText;
  engine::Ref<engine::GameObject> failureLuckImageObject, failureForgingImageObject;
  engine::Ref<engine::GameObject> transitionObject;

  double GetMinUpgradeValue() const;
  double GetMaxUpgradeValue() const;
  double GetLuckUpgradeValue() const;
  double GetBlacksmithUpgradeValue() const;
  Cost GetForgeCost() const;
  double CalculateAxeWorth() const;

  void CanAfford();
  void UpdateData();
  void CheckForAd(AdType type);
  void ShowAd();
  void OnAdWatched(AdType type);
  void OnForgeClick();
  // The end of the forging animation (through ForgeAnimationHelper).
  void OnForgeAnimationFinished();
  void ShowSuccessPopup();
  void HideSuccessPopup();
  void ShowFailurePopup();
  void HideFailurePopup();
  void CheckTutorial();
  void StopSounds();
  void Close() override;

  bool forged() const { return _forged; }

  // The per-thread [0, 1) source of the new axe's damage, made on first use.
  static engine::DoubleSource& rnd();
  // Drops this thread's source so that the next use makes a new one (tests script the factory).
  static void ResetRandomSource();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool ForgeSucceeds(double a, double r) const;
  void ForgeSuccess();
  void DecreaseFitnessUpgradePointer();
  void CheckQuest();
  engine::Routine DelayShowingForgeButtonTutorial();

  bool _forged = false;
  EventListeners listeners_{*this};
};

// On the forging animation's object: its end event resolves the forge.
class ForgeAnimationHelper : public engine::Component {
 public:
  void OnForgingFinished();

 protected:
  void OnCreated() override;
};

}  // namespace game
