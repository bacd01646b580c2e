#include "scenes/upgrade_popup_builder.hpp"

#include <array>
#include <memory>
#include <string>

#include "core/animation_hash.hpp"
#include "engine/animator.hpp"
#include "engine/ui/widgets.hpp"
#include "scenes/tab_highlight.hpp"
#include "scenes/widgets.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;
using game::UpgradeType;

namespace {

// One tab and its panel. The key prefix names the category (".text") and its unit (".currency").
struct Category {
  UpgradeType type;
  const char* name;
  const char* key;
  void (game::UIPopupUpgrade::*open)();
  bool forgeButton;  // the panels whose values the forge uses lead on to it
  int column, row;   // of the tabs' two rows of three
};

// The tabs in columns of two: the damage bounds, the forge's odds and price, the swings and the
// coins. The damage bounds come first, as the tutorial asks for them; the maximum's tab, at which
// the tutorial's hand points from below, is in the lower row, so that the hand lies beside the
// panel's centred figures and not over another tab.
constexpr std::array<Category, 6> kCategories{{
    {UpgradeType::MinDamage, "MinDamage", "upgrades.min_damage", &game::UIPopupUpgrade::ShowMinDamage, true, 0, 0},
    {UpgradeType::MaxDamage, "MaxDamage", "upgrades.max_damage", &game::UIPopupUpgrade::ShowMaxDamage, true, 0, 1},
    {UpgradeType::Luck, "Luck", "upgrades.luck", &game::UIPopupUpgrade::ShowLuck, true, 1, 0},
    {UpgradeType::Blacksmith, "Blacksmith", "upgrades.blacksmith", &game::UIPopupUpgrade::ShowBlacksmith, true, 1, 1},
    {UpgradeType::Fitness, "Fitness", "upgrades.fitness", &game::UIPopupUpgrade::ShowFitness, false, 2, 0},
    {UpgradeType::Trading, "Trading", "upgrades.trading", &game::UIPopupUpgrade::ShowTrading, false, 2, 1},
}};

// Dark text on the light window, light text on the buttons.
const Color kText = Color::FromBytes(92, 56, 30);
const Color kGain = Color::FromBytes(46, 140, 52);
const Color kOnButton = Color::FromBytes(255, 250, 240);

// A chosen tab pops once; its colour is kept by its TabHighlight.
std::shared_ptr<const AnimatorController> TabAnimator() {
  static auto controller = [] {
    AnimatorBuilder b("UpgradeTab");
    b.Trigger("IsActive");
    b.State("Idle", 1.f, true).Pose([](GameObject& o, float) { o.transform().SetLocalScale({1, 1, 1}); });
    b.State("Chosen", 0.15f).Pose([](GameObject& o, float t) {
      const float s = 1.12f - 0.12f * Clamp01(t);
      o.transform().SetLocalScale({s, s, 1});
    });
    b.Transition(AnimatorBuilder::AnyState, "Chosen").OnTrigger("IsActive");
    b.Transition("Chosen", "Idle").AtEnd();
    return b.Build();
  }();
  return controller;
}

// One category's panel inside its tab's content object, with its fields set and its buttons bound.
void BuildPanel(Engine& e, GameObject* content, const Category& c) {
  auto* panel = content->AddComponent<game::UpgradeCategoryDetails>();
  panel->upgradeType = c.type;
  panel->upgradeKey = c.key;

  panel->levelText = AddLabel(e, "LevelText", content, kCentre, {0, 360}, {800, 80}, 60, kText);
  panel->currentUpgradeValueText = AddLabel(e, "CurrentValueText", content, kCentre, {0, 245}, {880, 110}, 84, kText);
  panel->nextUpgradeValueText = AddLabel(e, "NextValueText", content, kCentre, {0, 150}, {880, 80}, 56, kGain);

  Button* buy = AddButton(e, "BuyUpgradeButton", content, kCentre, {0, 5}, {620, 170}, "Images/UI/button_green",
                          [panel] { panel->OnUpgradeClick(); });
  AddImage(e, Rect(e, "CoinIcon", &buy->gameObject(), kCentre, {-210, 0}, {100, 100}), "Images/Icons/coin");
  panel->nextUpgradeCostText = AddLabel(e, "CostText", &buy->gameObject(), kCentre, {50, 0}, {420, 130}, 68, kOnButton);
  panel->upgradeButton = buy;

  Button* free = AddButton(e, "FreeUpgradeButton", content, kCentre, {0, -175}, {620, 140}, "Images/UI/button_orange",
                           [panel] { panel->OnFreeUpgradeClick(); });
  panel->freeUpgradeText =
      AddLabel(e, "FreeUpgradeText", &free->gameObject(), kCentre, {0, 0}, {580, 110}, 56, kOnButton);
  panel->freeUpgradeButtonObject = &free->gameObject();

  if (c.forgeButton) {
    Button* forge = AddButton(e, "GoToForgeButton", content, kCentre, {0, -315}, {520, 130}, "Images/UI/button_blue",
                              [panel] { panel->OnForgeClick(); });
    AddImage(e, Rect(e, "ForgeIcon", &forge->gameObject(), kCentre, {-180, 0}, {100, 100}), "Images/Icons/icon_forge");
    AddTranslatedLabel(e, "ForgeText", &forge->gameObject(), kCentre, {40, 0}, {360, 120}, 60, "forge.button",
                       kOnButton);
  }

  // The hint for purchases the tutorial holds back: drawn over the panel, taking no taps.
  GameObject* bubble = Rect(e, "Tooltip", content, kCentre, {0, 210}, {720, 200});
  AddImage(e, bubble, "Images/UI/bubble");
  AddTranslatedLabel(e, "TooltipText", bubble, kCentre, {0, 0}, {660, 160}, 52, "Coming soon!", kText);
  bubble->SetActive(false);
  panel->tooltipObject = bubble;
}

}  // namespace

void BuildUpgradePopup(Engine& e, const GameSceneParts& parts) {
  // A sheet over the lower part of the screen, its rounded lower edge out of sight: the band above
  // it keeps the hero and the enemy in view, where the camera brings them while it is open.
  const auto [root, w] = AddModalFrame(e, "UpgradePopup", parts.canvas, "Window", kUpgradeSheetSize, Color{0, 0, 0, 0.35f});
  w->transform().SetAnchors({0.5f, 0}, {0.5f, 0});
  w->transform().SetAnchoredPosition({0, kUpgradeSheetSize.y / 2 - kUpgradeSheetBelowScreen});
  auto* popup = AddPopup<game::UIPopupUpgrade>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "Heading", w, kCentre, {0, 600}, {700, 90}, 56, "upgrades.title", kText);
  popup->categoryNameText = AddLabel(e, "CategoryName", w, kCentre, {0, 505}, {860, 110}, 76, kText);

  AddButton(e, "CloseButton", w, {1, 1}, {-80, -80}, {120, 120}, "Images/Icons/icon_close", [popup] { popup->Close(); });

  for (const Category& c : kCategories) {
    const float x = float(c.column - 1) * 310;
    const float y = 375 - float(c.row) * 130;

    GameObject* content = Rect(e, std::string("Content_") + c.name, w, kCentre, {0, -245}, {920, 880});
    BuildPanel(e, content, c);
    content->SetActive(false);

    Button* tab = AddButton(e, std::string("Tab_") + c.name, w, kCentre, {x, y}, {290, 120}, "Images/UI/button_grey",
                            [popup, open = c.open] { (popup->*open)(); });
    auto* tabAnimator = tab->gameObject().AddComponent<Animator>();
    tabAnimator->SetController(TabAnimator());
    auto* look = tab->gameObject().AddComponent<TabHighlight>();
    look->content = content;
    look->image = tab->gameObject().GetComponent<Image>();
    AddTranslatedLabel(e, "Name", &tab->gameObject(), kCentre, {0, 0}, {250, 100}, 38, std::string(c.key) + ".text",
                       kOnButton);

    popup->upgradesMenuList.push_back({c.type, tabAnimator, content, c.key});
  }

  root->SetActive(false);
  game::PopupManager::File(parts.popups->upgradePopup, popup);
}

}  // namespace scenes
