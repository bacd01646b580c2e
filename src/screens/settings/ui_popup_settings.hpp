#pragma once
// The settings screen: the player's switches (music, sound effects, the hero's voice lines, the
// 60-frames mode), the language, the soft and the hard reset (each asked first), the trading bonus
// now and after a soft reset, three community links that also grant an achievement, a badge on
// those links shown at one opening only, and four debug buttons that only the content's debug flag
// shows.
#include <string>
#include <vector>

#include "core/event_listeners.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "screens/settings/ui_toggle.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupSettings : public UIPopup {
 public:
  static constexpr int kSixtyFrames = 60;
  static constexpr int kPlatformFrameRate = -1;
  // Follows each bonus value; the tag is left open on purpose, as the texts of the content do.
  static constexpr const char* kPercentSuffix = "<size=70%>% ";

  // Set in the scene.
  engine::Ref<engine::Toggle> toggleMusic, toggleSound, togglePerformance, toggleGrolmSpeech;
  engine::Ref<engine::Dropdown> languageList;
  engine::Ref<engine::Button> softResetButton;
  engine::Ref<engine::Animator> softResetButtonAnimator;
  engine::Ref<engine::Label> softResetButtonText, softResetCurrentBonusValueText, softResetNewBonusValueText;
  engine::Ref<engine::GameObject> communityNotificationObject;
  std::vector<UIToggle> toggleList;
  engine::Ref<engine::GameObject> debugCoinsObject, debugHardsObject, debugFreeUpgradeObject,
      debugClaimCustomizeItemObject;

  void Show() override;
  void Close() override;

  // Refreshes the whole screen from the save; also after a reset.
  void UpdateValues();
  // Shows the on or the off object of the entry that holds `toggle`.
  void ToggleValueChanged(const engine::Toggle* toggle);

  // Bound to the controls.
  void ToggleMusic();
  void ToggleSound();
  void ToggleGrolmSpeech();
  void TogglePerformance();
  void OnSoftResetClick();
  void OnHardResetClick();
  void OpenInstagram();
  void OpenFacebook();
  void OpenDiscord();
  void DebugDoubleCoins();
  void DebugDoubleHards();
  void DebugFreeUpgrade();
  void DebugGetCustomizeItem();

  // The yes-actions of the two questions.
  void ExecuteSoftReset();
  void ExecuteHardReset();

 protected:
  void OnEnabled() override;
  // The screen's first start: fills the language list and attaches the listeners of the switches
  // and of the list, once.
  void OnStarted() override;

 private:
  void OnLanguageChanged(int index);
  void UpdateSoftResetButton();
  void UpdateCommunityBadge();
  void OpenLink(const std::string& url);
  void CheckSocialAchievement();
  void AskThenRun(const char* titleKey, const char* descriptionKey, void (UIPopupSettings::*action)());

  EventListeners listeners_{*this};
};

}  // namespace game
