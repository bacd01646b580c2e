/*
 * Moves settings between the save and the controls in two directions. UpdateValues reads the save
 * and sets the switches quietly, so that no handler writes back or announces a change; the toggle
 * handlers go the other way, storing the control's state first and only then announcing or
 * applying it. Quiet setting also skips the listeners that swap the on and off objects, so the
 * code calls ToggleValueChanged itself after it. The resets pass through a confirmation dialog and
 * end in another UpdateValues. Controls absent from the scene are skipped, and the save is looked
 * up at each use.
 */
#include "screens/settings/ui_popup_settings.hpp"

#include <string>

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "data/game_translations.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/achievements/achievement_reporter.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "platform/links/link_opener.hpp"
#include "platform/service_slot.hpp"
#include "screens/confirmation/ui_popup_confirmation_dialog.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {
namespace {

constexpr int kBonusSizeName = 100;
// The confirmation dialog shows its button texts as given. These are also translation keys: a
// content without them shows the words as they stand.
constexpr const char* kYes = "yes";
constexpr const char* kNo = "no";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// An absent switch reads as off, so a handler run without its switch stores false.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

void SetSwitch(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

// The suffix opens a 70% size tag after the number, so the digits keep the label's size and the
// percent sign is smaller. Text appended behind the result would shrink as well.
std::string BonusText(double value) {
  return NumberHelper::ReturnFormattedNumber(value, kBonusSizeName, true) + UIPopupSettings::kPercentSuffix;
}

}  // namespace

void UIPopupSettings::OnEnabled() {
  SoundManager::Post(&SoundManager::UI_upgrades_open, gameObject());
  // The button's text is put together in code, so it has to be rebuilt when the language changes
  // while the screen is up.
  listeners_.Listen<&UIPopupSettings::UpdateSoftResetButton>(EventManagerEnum::LANGUAGE_CHANGED, this);
}

void UIPopupSettings::Show() {
  UIPopup::Show();
  UpdateValues();
}

void UIPopupSettings::Close() {
  SoundManager::Post(&SoundManager::UI_upgrades_close, gameObject());
  UIPopup::Close();
}

void UIPopupSettings::OnStarted() {
  // Stands in for an absent language list, so the code below runs with zero entries instead of
  // testing for null at each use. It must outlive the reference bound to it.
  const std::vector<Language> none;
  const auto& contentLanguages = InstalledContent::Settings().languages;
  const std::vector<Language>& languages = contentLanguages ? *contentLanguages : none;
  if (engine::Dropdown* list = languageList.get()) {
    list->ClearOptions();
    std::vector<std::string> names;
    for (const Language& language : languages) names.push_back(language.name);
    list->AddOptions(names);
    // With a single language, or none, there is nothing to choose.
    list->interactable = languages.size() > 1;
  }
  for (const UIToggle& entry : toggleList) {
    if (engine::Toggle* toggle = entry.toggle.get())
      toggle->onValueChanged.AddListener([this, toggle](bool) { ToggleValueChanged(toggle); });
  }
  if (engine::Dropdown* list = languageList.get()) {
    const SaveData* save = DataManager::SaveInUse();
    const std::string saved = save && save->currentLanguage ? *save->currentLanguage : std::string();
    const std::string device = DataManager::GetDefaultLanguage();
    int chosen = -1;
    // The saved language wins over the device's, because the inner loop stops searching once an
    // entry is chosen. With the list en, de, fr: saved "de" gives 1; a saved key that is not in
    // the list with device "fr" gives 2; no match for either falls back to entry 0.
    for (const std::string* key : {&saved, &device}) {
      for (size_t i = 0; chosen < 0 && i < languages.size(); ++i)
        if (languages[i].key == *key) chosen = int(i);
    }
    list->SetValueWithoutNotify(chosen < 0 ? 0 : chosen);
    list->RefreshShownValue();
    // Only now, so that the selection above changes nothing.
    list->onValueChanged.AddListener([this](int index) { OnLanguageChanged(index); });
  }
}

void UIPopupSettings::UpdateValues() {
  const SaveData* save = DataManager::SaveInUse();
  // Without a save nothing is refreshed, the debug objects included; they stay as they were.
  if (!save) return;
  SetSwitch(toggleMusic, save->allowMusic);
  SetSwitch(toggleSound, save->allowSound);
  // Any stored rate other than -1 shows the switch as on, not just 60.
  SetSwitch(togglePerformance, save->performance != kPlatformFrameRate);
  SetSwitch(toggleGrolmSpeech, save->allowGrolmSpeech);
  for (const UIToggle& entry : toggleList) ToggleValueChanged(entry.toggle.get());

  UpdateSoftResetButton();
  if (engine::Label* text = softResetCurrentBonusValueText.get()) text->SetText(BonusText(save->softResetTradingValue));
  if (engine::Label* text = softResetNewBonusValueText.get()) {
    const UpgradeSaveData* trading = UpgradeHelper::GetUpgradeForType(UpgradeType::Trading);
    // The new bonus is the one already held plus the trading upgrade's present value: 40 held and
    // an upgrade worth 25 show 65. Without a trading record both labels show the same number.
    text->SetText(BonusText(save->softResetTradingValue + (trading ? trading->value : 0)));
  }

  const bool debug = InstalledContent::Settings().debug;
  for (const auto* object : {&debugCoinsObject, &debugHardsObject, &debugFreeUpgradeObject, &debugClaimCustomizeItemObject})
    SetShown(*object, debug);
  UpdateCommunityBadge();
}

// Sets the button's state, its look and its text from one answer of CanSoftReset, so the three
// agree. The disabled text names the configured level plus one: a setting of 9 shows 10.
void UIPopupSettings::UpdateSoftResetButton() {
  const bool canReset = GameManager::CanSoftReset();
  if (engine::Button* button = softResetButton.get()) button->interactable = canReset;
  if (engine::Animator* animator = softResetButtonAnimator.get())
    animator->SetTrigger(canReset ? AnimationHash::Normal : AnimationHash::Disabled);
  engine::Label* text = softResetButtonText.get();
  if (!text) return;
  const GameTranslations& translations = InstalledContent::Translations();
  text->SetText(canReset ? translations.t("settings.soft_reset.button")
                         : translations.t("settings.soft_reset.disabled_button",
                                          InstalledContent::Settings().softResetEnabledAfterTradeLevel + 1));
}

void UIPopupSettings::UpdateCommunityBadge() {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  // The badge waits for the level after the configured one: with a setting of 4, level 4 hides it
  // and level 5 lets it through. The sum is done in 64 bits so that a very large setting cannot
  // overflow. Returning here leaves the flag untouched, so the badge is still due later.
  if (int64_t(save->level) < int64_t(InstalledContent::Settings().questsFeatureUnlock) + 1) {
    SetShown(communityNotificationObject, false);
    return;
  }
  if (!save->persistentData) save->persistentData.emplace();
  const bool show = !save->persistentData->showedSettingsNotifications;
  SetShown(communityNotificationObject, show);
  if (!show) return;
  // Marked as soon as it is shown, and before the event, so listeners already find the flag set.
  // The next refresh on the same save hides the badge again.
  save->persistentData->showedSettingsNotifications = true;
  EventBroker::ExecuteEvent(EventManagerEnum::SETTINGS_CHANGED);
}

// Accepts null, since UpdateValues passes whatever the entry's reference holds. The first entry
// with this switch is the one updated; a switch in no entry changes nothing.
void UIPopupSettings::ToggleValueChanged(const engine::Toggle* toggle) {
  if (!toggle) return;
  for (const UIToggle& entry : toggleList) {
    if (entry.toggle.get() != toggle) continue;
    SetShown(entry.onObject, toggle->isOn());
    SetShown(entry.offObject, !toggle->isOn());
    return;
  }
}

void UIPopupSettings::OnLanguageChanged(int index) {
  const auto& languages = InstalledContent::Settings().languages;
  if (!languages || index < 0 || size_t(index) >= languages->size()) return;
  const Language& language = (*languages)[size_t(index)];
  SaveData* save = DataManager::SaveInUse();
  if (language.key.empty() || !save) return;
  save->currentLanguage = language.key;
  // Choosing a language also resets the voice lines, overriding the player's earlier choice: on
  // for "en", otherwise as the content says.
  const bool speech = language.key == "en" || InstalledContent::Settings().playGrolmSpeechWhenNotEnglish;
  // Set quietly: the switch's own handler would announce a settings change as well.
  if (engine::Toggle* toggle = toggleGrolmSpeech.get()) {
    toggle->SetIsOnWithoutNotify(speech);
    ToggleValueChanged(toggle);
  }
  save->allowGrolmSpeech = toggleGrolmSpeech ? toggleGrolmSpeech->isOn() : speech;
  // Sent last, so listeners read the new language and speech setting from the save.
  EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
}

void UIPopupSettings::ToggleMusic() {
  if (SaveData* save = DataManager::SaveInUse()) save->allowMusic = IsOn(toggleMusic);
  EventBroker::ExecuteEvent(EventManagerEnum::SETTINGS_CHANGED);
}

void UIPopupSettings::ToggleSound() {
  if (SaveData* save = DataManager::SaveInUse()) save->allowSound = IsOn(toggleSound);
  EventBroker::ExecuteEvent(EventManagerEnum::SETTINGS_CHANGED);
}

void UIPopupSettings::ToggleGrolmSpeech() {
  if (SaveData* save = DataManager::SaveInUse()) save->allowGrolmSpeech = IsOn(toggleGrolmSpeech);
  EventBroker::ExecuteEvent(EventManagerEnum::SETTINGS_CHANGED);
}

void UIPopupSettings::TogglePerformance() {
  if (SaveData* save = DataManager::SaveInUse()) save->performance = IsOn(togglePerformance) ? kSixtyFrames : kPlatformFrameRate;
  // The new rate is applied through the data manager; unlike the other switches, this one sends no
  // settings event.
  if (DataManager* manager = DataManager::Instance.get()) manager->SetFrameRate();
}

void UIPopupSettings::AskThenRun(const char* titleKey, const char* descriptionKey, void (UIPopupSettings::*action)()) {
  const GameTranslations& translations = InstalledContent::Translations();
  PopupManager* popups = PopupManager::Instance.get();
  UIPopupConfirmationDialog* dialog = popups ? popups->confirmationDialogPopup.get() : nullptr;
  // Without a dialog the action does not run at all, so a reset never happens unasked.
  if (!dialog) return;
  // The answer may come after this screen is gone, so the callback holds a reference it can test
  // rather than a bare this.
  engine::Ref<UIPopupSettings> self(this);
  dialog->Setup(translations.t(titleKey), translations.t(descriptionKey),
                [self, action] {
                  if (UIPopupSettings* screen = self.get()) (screen->*action)();
                },
                {}, translations.t(kYes), translations.t(kNo));
}

void UIPopupSettings::OnSoftResetClick() {
  AskThenRun("soft_reset_confirmation.title", "soft_reset_confirmation.description", &UIPopupSettings::ExecuteSoftReset);
}

void UIPopupSettings::OnHardResetClick() {
  AskThenRun("hard_reset_confirmation.title", "hard_reset_confirmation.description", &UIPopupSettings::ExecuteHardReset);
}

void UIPopupSettings::ExecuteSoftReset() {
  if (GameManager* manager = GameManager::Instance.get()) manager->DoReset(true);
  // The reset changes the values on display, so they are read again afterwards.
  UpdateValues();
}

void UIPopupSettings::ExecuteHardReset() {
  if (GameManager* manager = GameManager::Instance.get()) manager->DoReset(false);
  UpdateValues();
}

void UIPopupSettings::OpenLink(const std::string& url) {
  if (platform::LinkOpener* opener = platform::ServiceSlot<platform::LinkOpener>::get()) opener->Open(url);
  // Runs even when no link opener is registered: the achievement follows the tap, not the page
  // opening.
  CheckSocialAchievement();
}

void UIPopupSettings::OpenInstagram() { OpenLink(Config::instagram_link); }
void UIPopupSettings::OpenFacebook() { OpenLink(Config::facebook_link); }
void UIPopupSettings::OpenDiscord() { OpenLink(Config::discord_link); }

void UIPopupSettings::CheckSocialAchievement() {
  const DataManager* manager = DataManager::Instance.get();
  if (!manager || !manager->SocialActivated()) return;
  if (const Achievements* entry = FindAchievementEntry(AchievementType::BookWorm))
    ReportAchievementGoals(*entry, [](const AchievementsGoals&) { return true; });
}

void UIPopupSettings::DebugDoubleCoins() {
  SaveData* save = DataManager::SaveInUse();
  if (WalletManager* wallet = WalletManager::Instance.get(); wallet && save) wallet->AddSoft(save->softAmount * 2);
}

void UIPopupSettings::DebugDoubleHards() {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  // Doubling zero would leave an empty balance empty, so it is set to 1 instead.
  if (save->hardAmount == 0) {
    save->hardAmount = 1;  // quietly: no event, no sound
    return;
  }
  if (WalletManager* wallet = WalletManager::Instance.get()) wallet->AddHard(save->hardAmount * 2);
}

void UIPopupSettings::DebugFreeUpgrade() {
  if (SaveData* save = DataManager::SaveInUse()) save->freeUpgrades += 1;
}

void UIPopupSettings::DebugGetCustomizeItem() {
  if (CustomizeManager* customize = CustomizeManager::Instance.get()) customize->ClaimNewItem();
}

}  // namespace game
