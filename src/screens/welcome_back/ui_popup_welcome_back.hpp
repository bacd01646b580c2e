#pragma once
// The welcome-back screen: the coins earned while the player was away (or bought with a time warp),
// the doubled amount, the hours counted against the idle-time limit and a bar of that share. The
// player claims the coins once, or doubles them with one gem or a rewarded advertisement; either way
// they go to the reward popup, which pays them.
#include "core/ad_type.hpp"
#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupWelcomeBack : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::GameObject> buttonAdReward;
  engine::Ref<engine::Label> titleText, textReward, textDoubleReward, idleText;
  engine::Ref<engine::GameObject> iconAd, iconSkip;
  engine::Ref<engine::Image> idleBarImage;

  double reward = 0;  // the coins offered

  // Fills and shows the screen for `coins` earned in `seconds`; `warp` when a bought time warp pays
  // them. An open screen keeps the reward it shows.
  void Setup(double coins, float seconds, bool warp);
  void Claim();
  // The double button: one gem when the player has one, else an advertisement.
  void ShowAd();
  void CheckForAd(AdType type);
  void OnAdWatched(AdType type);
  void Close() override;
  // The title and the time away in the current language.
  void UpdateTexts();

  bool claimed() const { return _claimed; }

 protected:
  void OnEnabled() override;

 private:
  // Hands `amount` to the reward popup, once per Setup.
  void PayOnce(double amount);

  bool _claimed = false;
  // What the texts say, kept for a change of language.
  const char* _titleKey = nullptr;
  const char* _idleKey = nullptr;
  float _countedHours = 0, _limitHours = 0;
  EventListeners listeners_{*this};
};

}  // namespace game
