#include "scenes/tutorial_builder.hpp"

#include <string>
#include <vector>

#include "screens/forge/ui_popup_forge.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"
#include "scenes/pointer_bob.hpp"
#include "scenes/widgets.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace scenes {
using namespace engine;
using namespace widgets;

namespace {

// The box of the screens' hints: its lower edge is the point the step anchors, so at the top it
// covers the screens' titles and leaves their tabs and buttons free.
constexpr Vector2 kBoxSize{780, 230};
// The bubble sits over the hero's head, between the side buttons and clear of the health bar; its
// tail points down at him.
constexpr Vector2 kBubblePosition{-20, 310};
constexpr Vector2 kBubbleSize{720, 330};
constexpr float kTextSize = 50;

// The side buttons, by the step that needs each (0: none of the guided steps).
struct SideButtonUse {
  const char* name;
  int neededBy;
};
constexpr SideButtonUse kSideButtons[] = {
    {"MapButton", 0},
    {"SettingsButton", 0},
    {"ShopButton", 0},
    {"CustomizeButton", 0},
    {"MultipliersButton", 0},
    {"UpgradeButton", int(game::TutorialStepEnum::OPEN_UPGRADES)},
    {"ForgeButton", int(game::TutorialStepEnum::FORGE_AXE)},
};
constexpr game::TutorialStepEnum kGuidedSteps[] = {game::TutorialStepEnum::TAP_MORE_TIMES,
                                                   game::TutorialStepEnum::OPEN_UPGRADES,
                                                   game::TutorialStepEnum::FORGE_AXE};

GameObject* SideButton(const GameSceneParts& parts, const char* name) {
  game::UISideButtons* side = parts.hud.sideButtons;
  return side ? side->gameObject().Find(name) : nullptr;
}

// Each of the first three steps switches off every main-screen button but its own: the side
// buttons and the shop go away; the games-service buttons (shown by the sign-in) and the cauldron's
// (shown when it is full) stop taking taps.
std::vector<game::TutorialObjects> StepObjects(const GameSceneParts& parts) {
  std::vector<game::TutorialObjects> all;
  for (game::TutorialStepEnum step : kGuidedSteps) {
    game::TutorialObjects off;
    off.step = step;
    for (const SideButtonUse& use : kSideButtons)
      if (use.neededBy != int(step))
        if (GameObject* button = SideButton(parts, use.name)) off.objectsToDisable.push_back(button);
    if (game::UITopHud* top = parts.hud.topHud)
      if (GameObject* shop = top->gameObject().Find("TopShopButton")) off.objectsToDisable.push_back(shop);
    if (game::SocialButtons* social = parts.hud.socialButtons)
      for (const char* name : {"LeaderboardsButton", "AchievementsButton"})
        if (GameObject* o = social->gameObject().Find(name))
          if (auto* button = o->GetComponent<Button>()) off.buttonsToDisable.push_back(button);
    if (game::CauldronController* cauldron = parts.cauldron)
      if (GameObject* o = cauldron->button.get())
        if (auto* button = o->GetComponent<Button>()) off.buttonsToDisable.push_back(button);
    all.push_back(std::move(off));
  }
  return all;
}

// The tabs and buy buttons of the damage bounds, where step 2 points inside the upgrade screen.
std::vector<game::TutUpgradePopupToggle> UpgradeTargets(const GameSceneParts& parts) {
  std::vector<game::TutUpgradePopupToggle> targets;
  game::UIPopupUpgrade* upgrades = parts.popups ? parts.popups->upgradePopup.get() : nullptr;
  if (!upgrades) return targets;
  for (const game::UpgradeMenu& menu : upgrades->upgradesMenuList) {
    game::TutUpgradePopupToggle target;
    target.upgradeType = menu.type;
    if (Animator* tab = menu.animator.get()) target.categoryToggle = &tab->gameObject();
    if (GameObject* content = menu.contentObject.get())
      if (auto* panel = content->GetComponent<game::UpgradeCategoryDetails>())
        if (Button* buy = panel->upgradeButton.get()) target.upgradeButton = &buy->gameObject();
    targets.push_back(target);
  }
  return targets;
}

Label* TextIn(Engine& e, const std::string& name, GameObject* parent, float border, Color color) {
  Label* label = AddStretchedLabel(e, name, Fill(e, name + "Area", parent, border), kTextSize, color);
  label->wrap = true;
  return label;
}

game::TutorialController* BuildPanel(Engine& e, GameObject* canvas) {
  GameObject* host = Fill(e, "Tutorial", canvas);
  auto* controller = host->AddComponent<game::TutorialController>();
  GameObject* panel = Fill(e, "TutorialPanel", host);
  controller->panel = panel;

  GameObject* anchored = Rect(e, "TutorialAnchor", panel, kTop, {0, -400}, kBoxSize);
  anchored->transform().SetPivot({0.5f, 0});
  controller->_tutorialRect = anchored;
  GameObject* box = Fill(e, "TutorialBox", anchored);
  AddImage(e, box, "Images/UI/panel_dark");
  controller->descriptionObject = box;
  controller->description = TextIn(e, "TutorialBoxText", box, 36, kLightText);

  GameObject* bubble = Rect(e, "TutorialBubble", panel, kCentre, kBubblePosition, kBubbleSize);
  AddImage(e, bubble, "Images/UI/bubble");
  controller->descriptionGrolmSpeaksObject = bubble;
  // The text keeps clear of the tail at the bottom and of the finish button on the top corner.
  GameObject* textArea = Rect(e, "TutorialBubbleTextArea", bubble, {0.5f, 1}, {0, -135}, {560, 200});
  controller->descriptionGrolmSpeaks = AddStretchedLabel(e, "TutorialBubbleText", textArea, kTextSize, kInk);
  // A step that ends by a tap: the whole bubble takes it, and a check button on its corner says so.
  GameObject* tapArea = Fill(e, "TutorialBubbleTap", bubble);
  AddImage(e, tapArea, "", Color{1, 1, 1, 0}, true);
  tapArea->AddComponent<Button>()->onClick.AddListener([controller] { controller->FinishStep(); });
  controller->button = tapArea;
  Button* finish = AddButton(e, "TutorialFinishButton", bubble, {1, 1}, {-30, 0}, {100, 100},
                             "Images/UI/button_green", [controller] { controller->FinishStep(); });
  AddIcon(e, Fill(e, "Check", &finish->gameObject(), 16), "Images/Icons/icon_check");
  controller->buttonFinish = &finish->gameObject();

  // The fingertip sits at the lower part of the target (the pointer goes to its centre), so that
  // what the target says, a tab's name or a button's price, stays readable above it.
  GameObject* pointer = Rect(e, "TutorialPointer", host, kCentre, {0, 0}, {0, 0});
  GameObject* hand = Rect(e, "TutorialHand", pointer, kCentre, {10, -62}, {130, 160});
  hand->transform().SetPivot({0.5f, 1});
  AddIcon(e, hand, "Images/UI/tutorial_hand");
  hand->AddComponent<PointerBob>();
  controller->pointerUI = pointer;

  // Nothing shows before the first step.
  panel->SetActive(false);
  pointer->SetActive(false);
  box->SetActive(false);
  bubble->SetActive(false);
  return controller;
}

}  // namespace

void BuildTutorial(Engine& e, const GameSceneParts& parts) {
  auto* manager = e.Create("TutorialManager", parts.root)->AddComponent<game::TutorialManager>();
  manager->tutorialController = BuildPanel(e, parts.canvas);
  manager->tutorialObjects = StepObjects(parts);
  if (GameObject* upgrade = SideButton(parts, "UpgradeButton")) manager->upgradeMenu = upgrade;
  if (GameObject* forge = SideButton(parts, "ForgeButton")) manager->forgeMenu = forge;
  manager->upgradePopupToggles = UpgradeTargets(parts);
  if (parts.popups)
    if (game::UIPopupForge* forge = parts.popups->forgePopup.get())
      if (Button* button = forge->upgradeButton.get()) manager->forgePopupButton = &button->gameObject();
}

}  // namespace scenes
