#include "scenes/upgrade_popup_builder.hpp"

#include <array>
#include <memory>
#include <string>

#include "core/animation_hash.hpp"
#include "data/translator.hpp"
#include "engine/animator.hpp"
#include "engine/ui/widgets.hpp"
#include "scenes/tab_highlight.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"

namespace scenes {
using namespace engine;
using game::UpgradeType;

namespace {

// One tab and its panel. The key prefix names the category (".text") and its unit (".currency").
struct Category {
  UpgradeType type;
  const char* name;
  const char* key;
  void (game::UIPopupUpgrade::*open)();
  bool forgeButton;  // the panels whose values the forge uses lead on to it
};

// The order of the tabs: two rows of three, the damage bounds first as the tutorial asks for them.
constexpr std::array<Category, 6> kCategories{{
    {UpgradeType::MinDamage, "MinDamage", "upgrades.min_damage", &game::UIPopupUpgrade::ShowMinDamage, true},
    {UpgradeType::MaxDamage, "MaxDamage", "upgrades.max_damage", &game::UIPopupUpgrade::ShowMaxDamage, true},
    {UpgradeType::Luck, "Luck", "upgrades.luck", &game::UIPopupUpgrade::ShowLuck, true},
    {UpgradeType::Blacksmith, "Blacksmith", "upgrades.blacksmith", &game::UIPopupUpgrade::ShowBlacksmith, true},
    {UpgradeType::Fitness, "Fitness", "upgrades.fitness", &game::UIPopupUpgrade::ShowFitness, false},
    {UpgradeType::Trading, "Trading", "upgrades.trading", &game::UIPopupUpgrade::ShowTrading, false},
}};

// Dark text on the light window, light text on the buttons.
const Color kText = Color::FromBytes(92, 56, 30);
const Color kGain = Color::FromBytes(46, 140, 52);
const Color kOnButton = Color::FromBytes(255, 250, 240);

// Open: 0.25 s growing in, ending in "Shown". Close: 0.2 s shrinking away, ending in "Hide".
std::shared_ptr<const AnimatorController> PopupAnimator() {
  static auto controller = [] {
    const auto scaled = [](float from, float to) {
      return [from, to](GameObject& o, float t) {
        const float s = from + (to - from) * Clamp01(t);
        o.transform().SetLocalScale({s, s, 1});
      };
    };
    AnimatorBuilder b("UpgradePopup");
    b.Trigger("Close");
    b.State("Open", 0.25f).Event(1.f, "Shown").Pose(scaled(0.85f, 1.f));
    b.State("Idle", 1.f, true).Pose(scaled(1.f, 1.f));
    b.State("Closing", 0.2f).Event(1.f, "Hide").Pose(scaled(1.f, 0.85f));
    b.Transition("Open", "Idle").AtEnd();
    b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
    return b.Build();
  }();
  return controller;
}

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

GameObject* Box(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = e.Create(name, parent);
  Transform& t = o->transform();
  t.SetAnchors(anchor, anchor);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return o;
}

Label* Text(Engine& e, const std::string& name, GameObject* parent, Vector2 position, Vector2 size, float fontSize,
            Color color = kText) {
  GameObject* o = Box(e, name, parent, {0.5f, 0.5f}, position, size);
  auto* label = o->AddComponent<Label>();
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

// A label whose text is a translation key's, kept up to date by its Translator.
Label* TranslatedText(Engine& e, const std::string& name, GameObject* parent, Vector2 position, Vector2 size, float fontSize,
                      const std::string& key, Color color = kText) {
  Label* label = Text(e, name, parent, position, size, fontSize, color);
  label->gameObject().AddComponent<game::Translator>()->textString = key;
  return label;
}

Image* Picture(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
               const char* sprite) {
  GameObject* o = Box(e, name, parent, anchor, position, size);
  auto* image = o->AddComponent<Image>();
  image->sprite = e.resources().LoadSprite(sprite);
  return image;
}

Button* MakeButton(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* sprite) {
  Image* image = Picture(e, name, parent, anchor, position, size, sprite);
  return image->gameObject().AddComponent<Button>();
}

void DecorationOnly(Image* image) { image->raycastTarget = false; }

// One category's panel inside its tab's content object, with its fields set and its buttons bound.
void BuildPanel(Engine& e, GameObject* content, const Category& c) {
  auto* panel = content->AddComponent<game::UpgradeCategoryDetails>();
  panel->upgradeType = c.type;
  panel->upgradeKey = c.key;

  panel->levelText = Text(e, "LevelText", content, {0, 420}, {800, 90}, 60);
  panel->currentUpgradeValueText = Text(e, "CurrentValueText", content, {0, 290}, {880, 120}, 84);
  panel->nextUpgradeValueText = Text(e, "NextValueText", content, {0, 170}, {880, 90}, 56, kGain);

  Button* buy = MakeButton(e, "BuyUpgradeButton", content, {0.5f, 0.5f}, {0, -10}, {620, 180}, "Images/UI/button_green");
  buy->onClick.AddListener([panel] { panel->OnUpgradeClick(); });
  DecorationOnly(Picture(e, "CoinIcon", &buy->gameObject(), {0.5f, 0.5f}, {-210, 0}, {100, 100}, "Images/Icons/coin"));
  panel->nextUpgradeCostText = Text(e, "CostText", &buy->gameObject(), {50, 0}, {420, 130}, 68, kOnButton);
  panel->upgradeButton = buy;

  Button* free = MakeButton(e, "FreeUpgradeButton", content, {0.5f, 0.5f}, {0, -220}, {620, 150}, "Images/UI/button_orange");
  free->onClick.AddListener([panel] { panel->OnFreeUpgradeClick(); });
  panel->freeUpgradeText = Text(e, "FreeUpgradeText", &free->gameObject(), {0, 0}, {580, 120}, 56, kOnButton);
  panel->freeUpgradeButtonObject = &free->gameObject();

  if (c.forgeButton) {
    Button* forge = MakeButton(e, "GoToForgeButton", content, {0.5f, 0.5f}, {0, -410}, {520, 150}, "Images/UI/button_blue");
    forge->onClick.AddListener([panel] { panel->OnForgeClick(); });
    DecorationOnly(Picture(e, "ForgeIcon", &forge->gameObject(), {0.5f, 0.5f}, {-180, 0}, {100, 100}, "Images/Icons/icon_forge"));
    TranslatedText(e, "ForgeText", &forge->gameObject(), {40, 0}, {360, 120}, 60, "forge.button", kOnButton);
  }

  // The hint for purchases the tutorial holds back: drawn over the panel, taking no taps.
  Image* bubble = Picture(e, "Tooltip", content, {0.5f, 0.5f}, {0, 250}, {720, 200}, "Images/UI/bubble");
  DecorationOnly(bubble);
  TranslatedText(e, "TooltipText", &bubble->gameObject(), {0, 0}, {660, 160}, 52, "Coming soon!");
  bubble->gameObject().SetActive(false);
  panel->tooltipObject = &bubble->gameObject();
}

}  // namespace

game::UIPopupUpgrade* BuildUpgradePopup(Engine& e, GameObject* canvas) {
  GameObject* root = e.Create("UpgradePopup", canvas);
  root->transform().SetAnchors({0, 0}, {1, 1});
  root->transform().SetSizeDelta({0, 0});
  // The dimmed backdrop takes the taps meant for the game behind the screen.
  root->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(PopupAnimator());
  auto* popup = root->AddComponent<game::UIPopupUpgrade>();
  popup->_animator = animator;
  root->AddComponent<game::UIAnimationHelper>()->popup = popup;

  Image* window = Picture(e, "Window", root, {0.5f, 0.5f}, {0, 0}, {1000, 1560}, "Images/UI/panel");
  GameObject* w = &window->gameObject();
  TranslatedText(e, "Heading", w, {0, 690}, {700, 90}, 56, "upgrades.title");
  popup->categoryNameText = Text(e, "CategoryName", w, {0, 590}, {860, 110}, 76);

  Button* close = MakeButton(e, "CloseButton", w, {1, 1}, {-80, -80}, {120, 120}, "Images/Icons/icon_close");
  close->onClick.AddListener([popup] { popup->Close(); });

  for (size_t i = 0; i < kCategories.size(); ++i) {
    const Category& c = kCategories[i];
    const float x = (float(i % 3) - 1) * 310;
    const float y = 450 - float(i / 3) * 140;

    GameObject* content = Box(e, std::string("Content_") + c.name, w, {0.5f, 0.5f}, {0, -250}, {920, 960});
    BuildPanel(e, content, c);
    content->SetActive(false);

    Button* tab = MakeButton(e, std::string("Tab_") + c.name, w, {0.5f, 0.5f}, {x, y}, {290, 120}, "Images/UI/button_grey");
    tab->onClick.AddListener([popup, open = c.open] { (popup->*open)(); });
    auto* tabAnimator = tab->gameObject().AddComponent<Animator>();
    tabAnimator->SetController(TabAnimator());
    auto* look = tab->gameObject().AddComponent<TabHighlight>();
    look->content = content;
    look->image = tab->gameObject().GetComponent<Image>();
    TranslatedText(e, "Name", &tab->gameObject(), {0, 0}, {270, 100}, 38, std::string(c.key) + ".text", kOnButton);

    popup->upgradesMenuList.push_back({c.type, tabAnimator, content, c.key});
  }

  root->SetActive(false);
  return popup;
}

}  // namespace scenes
