/*
 * Builds the settings popup from small tables and one function per block of the panel. Table rows
 * hold pointers to members of the popup class, so a single loop can both bind a control to its
 * method and store it in its field. Blocks are placed by fixed offsets from the panel's top, so
 * their order in code decides what lies over what, not where it stands. The popup is switched off
 * and filed at the end.
 */
#include "scenes/settings_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/settings/ui_popup_settings.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

using Screen = game::UIPopupSettings;

constexpr float kRowHeight = 100;
constexpr float kCaptionX = -140;  // centre of the captions on the left of the rows
constexpr Vector2 kCaptionSize{600, 90};
const Color kBadge = Color::FromBytes(230, 50, 40);
const Color kListBack = Color::FromBytes(255, 250, 238);
// The soft-reset button's look per animator state: its full colours, or faded while it cannot run.
const Color kEnabledTint{1, 1, 1, 1};
const Color kDisabledTint{0.55f, 0.55f, 0.55f, 0.8f};

// One switch row: its caption and a switch whose pictures show on and off.
struct SwitchRow {
  const char* name;
  const char* captionKey;
  // The field that receives the built switch; `changed` below is the method called when it flips.
  Ref<Toggle> Screen::*toggle;
  void (Screen::*changed)();
  float y;
};
// Rows stand 110 units apart, and the language row at -680 continues the same step.
const SwitchRow kSwitchRows[] = {
    {"MusicToggle", "settings.music", &Screen::toggleMusic, &Screen::ToggleMusic, -240},
    {"SoundToggle", "settings.sound", &Screen::toggleSound, &Screen::ToggleSound, -350},
    {"VoiceToggle", "settings.voice", &Screen::toggleGrolmSpeech, &Screen::ToggleGrolmSpeech, -460},
    {"PerformanceToggle", "settings.performance", &Screen::togglePerformance, &Screen::TogglePerformance, -570},
};

// The three community links, side by side.
struct LinkButton {
  const char* name;
  const char* icon;
  void (Screen::*open)();
  float x;
};
const LinkButton kLinkButtons[] = {
    {"InstagramButton", "Images/Icons/icon_camera", &Screen::OpenInstagram, -210},
    {"FacebookButton", "Images/Icons/icon_people", &Screen::OpenFacebook, 0},
    {"DiscordButton", "Images/Icons/icon_chat", &Screen::OpenDiscord, 210},
};

// The debug buttons (developer-only, so their captions are not translated).
struct DebugButton {
  const char* name;
  const char* caption;
  void (Screen::*run)();
  Ref<GameObject> Screen::*object;
  float x;
};
const DebugButton kDebugButtons[] = {
    {"DebugCoinsButton", "Coins x3", &Screen::DebugDoubleCoins, &Screen::debugCoinsObject, -345},
    {"DebugGemsButton", "Gems x3", &Screen::DebugDoubleHards, &Screen::debugHardsObject, -115},
    {"DebugUpgradeButton", "+1 free", &Screen::DebugFreeUpgrade, &Screen::debugFreeUpgradeObject, 115},
    {"DebugItemButton", "+1 item", &Screen::DebugGetCustomizeItem, &Screen::debugClaimCustomizeItemObject, 345},
};

// A caption spans -440 to 160 from the panel's middle, which stops short of the switches: they
// begin at 235.
Label* AddCaption(Engine& e, const std::string& name, GameObject* panel, float y, const char* key) {
  Label* caption = AddTranslatedLabel(e, name, panel, kTop, {kCaptionX, y}, kCaptionSize, 52, key, kInk);
  caption->alignment = Label::Align::Left;
  return caption;
}

void BuildSwitchRow(Engine& e, GameObject* panel, Screen* screen, const SwitchRow& row) {
  AddCaption(e, std::string(row.name) + "Caption", panel, row.y, row.captionKey);
  GameObject* o = Rect(e, row.name, panel, kTop, {330, row.y}, {190, 95});
  AddImage(e, o, "", Color{1, 1, 1, 0}, true);  // the switch's whole area takes the tap
  auto* toggle = o->AddComponent<Toggle>();
  // Both pictures fill the same area and are left active here. They go to the popup with their
  // toggle, as one entry of toggleList.
  GameObject* on = Fill(e, "On", o);
  AddIcon(e, on, "Images/UI/switch_on");
  GameObject* off = Fill(e, "Off", o);
  AddIcon(e, off, "Images/UI/switch_off");
  // Copied out of the row so that the listener holds just the method pointer.
  auto changed = row.changed;
  // The switch's new value is dropped, because the popup's methods take no argument.
  toggle->onValueChanged.AddListener([screen, changed](bool) { (screen->*changed)(); });
  // `->*` binds more loosely than `.`, so this reads as screen->*(row.toggle) and needs no
  // brackets.
  screen->*row.toggle = toggle;
  screen->toggleList.emplace_back(toggle, on, off);
}

void BuildLanguageRow(Engine& e, GameObject* panel, Screen* screen) {
  constexpr float y = -680;
  // Not made by AddCaption, because the list needs more room than a switch. This one spans -440 to
  // -20, keeping the left edge of the other captions, and the list starts at -10.
  Label* caption = AddTranslatedLabel(e, "LanguageCaption", panel, kTop, {-230, y}, {420, 90}, 52, "settings.language", kInk);
  caption->alignment = Label::Align::Left;
  // The list opens downwards over the rows below it, one row per language.
  GameObject* o = Rect(e, "LanguageList", panel, kTop, {210, y}, {440, 90});
  AddImage(e, o, "", kListBack, true);
  // No options are added here; the popup receives the empty list.
  screen->languageList = o->AddComponent<Dropdown>();
}

// Replaces the whole colour, alpha included; an object without an Image is left alone.
void TintButton(GameObject& button, Color tint) {
  if (Image* art = button.GetComponent<Image>()) art->color = tint;
}

// Two columns show the current and the new bonus, with the reset button under them. The value
// labels and the button's caption start empty and are stored in the popup.
void BuildSoftResetBlock(Engine& e, GameObject* panel, Screen* screen) {
  struct Bonus {
    const char* name;
    const char* captionKey;
    Ref<Label> Screen::*value;
    float x;
  };
  const Bonus bonuses[] = {
      {"CurrentBonus", "settings.soft_reset.current_bonus", &Screen::softResetCurrentBonusValueText, -230},
      {"NewBonus", "settings.soft_reset.new_bonus", &Screen::softResetNewBonusValueText, 230},
  };
  for (const Bonus& bonus : bonuses) {
    AddTranslatedLabel(e, std::string(bonus.name) + "Caption", panel, kTop, {bonus.x, -800}, {430, 70}, 40,
                       bonus.captionKey, kInk);
    screen->*bonus.value = AddLabel(e, std::string(bonus.name) + "Value", panel, kTop, {bonus.x, -875}, {430, 80}, 68, kInk);
  }
  Button* button = AddButton(e, "SoftResetButton", panel, kTop, {0, -1010}, {760, 130}, "Images/UI/button_green",
                             [screen] { screen->OnSoftResetClick(); });
  GameObject& face = button->gameObject();
  screen->softResetButtonText = AddLabel(e, "Caption", &face, kCentre, {0, 4}, {690, 110}, 50);
  // The popup switches the look through triggers. Each has the same name as the state it leads to,
  // and those names are the contract with the popup's code.
  AnimatorBuilder b("SoftResetButton");
  b.Trigger("Normal").Trigger("Disabled");
  // The pose ignores the time and sets a full tint, so nothing of the other state's look remains.
  b.State("Normal", 1, true).Pose([](GameObject& o, float) { TintButton(o, kEnabledTint); });
  b.State("Disabled", 1, true).Pose([](GameObject& o, float) { TintButton(o, kDisabledTint); });
  // Leaving from any state lets either trigger work whichever look is showing.
  b.Transition(AnimatorBuilder::AnyState, "Normal").OnTrigger("Normal");
  b.Transition(AnimatorBuilder::AnyState, "Disabled").OnTrigger("Disabled");
  // Must sit on the button's own object: the poses get the animated object and look for the Image
  // there.
  auto* animator = face.AddComponent<Animator>();
  animator->SetController(b.Build());
  screen->softResetButton = button;
  screen->softResetButtonAnimator = animator;
}

void BuildCommunityLinks(Engine& e, GameObject* panel, Screen* screen) {
  AddTranslatedLabel(e, "FollowUsCaption", panel, kTop, {0, -1280}, {760, 70}, 46, "settings.follow_us", kInk);
  // The buttons are 140 wide at steps of 210, so they reach 280 either side of the middle, just
  // inside this 580 wide group.
  GameObject* links = Rect(e, "CommunityLinks", panel, kTop, {0, -1390}, {580, 160});
  for (const LinkButton& link : kLinkButtons) {
    // Copied for the listener, as in the switch rows.
    auto open = link.open;
    AddButton(e, link.name, links, kCentre, {link.x, 0}, {140, 140}, link.icon, [screen, open] { (screen->*open)(); });
  }
  // Anchored to the group and not to a button. The group's corner is at (290, 80), so the badge's
  // centre lands at (280, 70), exactly the top right corner of the last button. Moving the buttons
  // means moving the badge.
  GameObject* badge = Rect(e, "CommunityBadge", links, {1, 1}, {-10, -10}, {56, 56});
  AddImage(e, badge, "", kBadge);
  AddStretchedLabel(e, "Mark", badge, 40)->SetText("!");
  screen->communityNotificationObject = badge;
}

// Four buttons of 215 at steps of 230 leave gaps of 15. Each object is stored in a field of its
// own, so the popup can handle them one by one.
void BuildDebugButtons(Engine& e, GameObject* panel, Screen* screen) {
  for (const DebugButton& debug : kDebugButtons) {
    auto run = debug.run;
    Button* button = AddButton(e, debug.name, panel, kTop, {debug.x, -1515}, {215, 90}, "Images/UI/button_blue",
                               [screen, run] { (screen->*run)(); });
    AddLabel(e, "Caption", &button->gameObject(), kCentre, {0, 4}, {185, 70}, 34)->SetText(debug.caption);
    screen->*debug.object = &button->gameObject();
  }
}

}  // namespace

void BuildSettingsPopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "SettingsPopup", parts.canvas, "SettingsPanel", {980, 1680});
  auto* screen = AddPopup<Screen>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "SettingsTitle", panel, kTop, {0, -100}, {700, 110}, 72, "settings.title", kInk);
  AddButton(e, "SettingsCloseButton", panel, {1, 1}, {-75, -75}, {100, 100}, "Images/Icons/icon_close",
            [screen] { screen->Close(); });
  // From the top down, the panel holds the switches, the language, the bonuses, both resets, the
  // links and the debug row, which ends at 1515 + 45 = 1560 of 1680. Making a block taller means
  // shifting the offsets of those below it.
  for (const SwitchRow& row : kSwitchRows) BuildSwitchRow(e, panel, screen, row);
  BuildSoftResetBlock(e, panel, screen);
  Button* hardReset = AddButton(e, "HardResetButton", panel, kTop, {0, -1165}, {760, 130}, "Images/UI/button_orange",
                                [screen] { screen->OnHardResetClick(); });
  AddTranslatedLabel(e, "Caption", &hardReset->gameObject(), kCentre, {0, 0}, {720, 120}, 50,
                     "settings.hard_reset.button");
  BuildCommunityLinks(e, panel, screen);
  BuildDebugButtons(e, panel, screen);
  // Last, so that the open list lies above the rows below it.
  BuildLanguageRow(e, panel, screen);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->settingsPopup, screen);
}

}  // namespace scenes
