#include "scenes/enemy_panel_builder.hpp"

#include "scenes/make_way_for_upgrades.hpp"
#include "scenes/widgets.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

const Color kGold = Color::FromBytes(255, 214, 102);
const Color kPanelShade{1, 1, 1, 0.8f};

// The panel between the side-button columns, just above the enemy and its health bar.
constexpr Vector2 kPanelPosition{0, 330}, kPanelSize{680, 290};
constexpr Vector2 kStatIcon{64, 64}, kStatText{230, 70};
constexpr float kStatFont = 44;

// One figure of the panel with its icon. Positions are of the icon, from the panel's top-left.
struct Stat {
  const char* name;
  const char* icon;
  Vector2 position;
  // Pointer to the panel field that receives this figure's label, so one loop can wire all the
  // rows.
  Ref<Label> game::UIEnemyInfo::*label;
};
const Stat kStats[] = {
    {"HP", "Images/Icons/icon_heart", {60, -140}, &game::UIEnemyInfo::textHP},
    {"Shield", "Images/Icons/icon_shield", {380, -140}, &game::UIEnemyInfo::textShield},
    {"Reward", "Images/Icons/coin", {60, -230}, &game::UIEnemyInfo::textReward},
    {"Destroyed", "Images/Icons/icon_stump", {380, -230}, &game::UIEnemyInfo::textDestroyed},
};

// The indicators side by side, below the currency bar, between the side-button columns and above
// the unlock counter beside the map button.
constexpr Vector2 kIndicatorSize{340, 84};
constexpr float kIndicatorY = -230, kIndicatorSpacing = 360;
constexpr float kIndicatorIcon = 84, kIndicatorGap = 10;

template <class Indicator>
Indicator* BuildIndicator(Engine& e, GameObject* canvas, const char* name, int slot, const char* icon, Color fill) {
  GameObject* root = Rect(e, name, canvas, kTop, {(float(slot) - 0.5f) * kIndicatorSpacing, kIndicatorY}, kIndicatorSize);
  AddIcon(e, Rect(e, "Icon", root, {0, 0.5f}, {kIndicatorIcon / 2, 0}, {kIndicatorIcon, kIndicatorIcon}), icon);
  const float barWidth = kIndicatorSize.x - kIndicatorIcon - 2 * kIndicatorGap;
  GameObject* bar = Rect(e, "Bar", root, {0, 0.5f}, {kIndicatorIcon + kIndicatorGap + barWidth / 2, 0}, {barWidth, 44});
  AddImage(e, bar, "Images/UI/bar_back");
  auto* indicator = root->AddComponent<Indicator>();
  indicator->progress = AddFillBar(e, Fill(e, "Fill", bar, 7), fill);
  root->SetActive(false);
  return indicator;
}

}  // namespace

game::UIEnemyInfo* BuildEnemyPanel(Engine& e, GameObject* canvas, game::EnemyManager& enemies) {
  GameObject* panel = Rect(e, "EnemyPanel", canvas, kCentre, kPanelPosition, kPanelSize);
  AddImage(e, panel, "Images/UI/panel_dark", kPanelShade);
  auto* info = panel->AddComponent<game::UIEnemyInfo>();
  panel->AddComponent<MakeWayForUpgrades>();
  Label* level = AddLabel(e, "Level", panel, {0, 1}, {100, -55}, {160, 70}, 38, kGold);
  level->alignment = Label::Align::Left;
  info->textLevel = level;
  info->textName = AddLabel(e, "Name", panel, {0, 1}, {430, -55}, {460, 80}, 52);
  for (const Stat& s : kStats) {
    AddIcon(e, Rect(e, s.name + std::string("Icon"), panel, {0, 1}, s.position, kStatIcon), s.icon);
    // Steps from the icon's centre to the text's centre: for x 60 that is 60 + 45 + 115 = 220, so
    // the text starts at 105, clear of the icon's edge at 92.
    Label* text = AddLabel(e, s.name, panel, {0, 1}, {s.position.x + 45 + kStatText.x / 2, s.position.y}, kStatText,
                           kStatFont);
    text->alignment = Label::Align::Left;
    info->*s.label = text;
  }
  enemies.enemyInfo = info;
  return info;
}

void BuildMultiplierIndicators(Engine& e, GameObject* canvas, game::PlayerController& hero) {
  // The bars show and hide themselves; their holder tucks them away from the hero's head while the
  // upgrade screen is open.
  GameObject* holder = Fill(e, "MultiplierIndicators", canvas);
  holder->AddComponent<MakeWayForUpgrades>();
  hero.coinsIndicator = BuildIndicator<game::UICoinsIndicator>(e, holder, "CoinsIndicator", 0, "Images/Icons/coin",
                                                               Color::FromBytes(246, 190, 40));
  hero.damageIndicator = BuildIndicator<game::UIDamageIndicator>(e, holder, "DamageIndicator", 1,
                                                                 "Images/Icons/icon_sword", Color::FromBytes(220, 60, 50));
}

}  // namespace scenes
