#include "scenes/multipliers_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/multipliers/ui_multiplier_cell.hpp"
#include "screens/multipliers/ui_popup_multipliers.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

constexpr Vector2 kPanelSize{1000, 1560};
constexpr Vector2 kCellSize{920, 400};
constexpr float kCellStep = 430;
// The cell's columns: the picture with its duration, the texts, the buy button.
constexpr float kArtX = 130, kTextX = 465, kTextWidth = 390, kButtonX = -135;

// Each kind's picture and colours: a tinted paper cell and a glow behind the picture.
struct Look {
  game::MultiplierType type;
  const char* icon;
  Color background, glow;
};
// The records reach the popup in this order. The list is sized for three cells, so a fourth kind
// also needs a taller list and panel.
const Look kLooks[] = {
    {game::MultiplierType::Warp, "Images/Icons/multiplier_warp", Color::FromBytes(200, 228, 255),
     Color::FromBytes(120, 190, 255)},
    {game::MultiplierType::Coins, "Images/Icons/multiplier_coins_2x", Color::FromBytes(255, 236, 170),
     Color::FromBytes(255, 200, 60)},
    {game::MultiplierType::Damage, "Images/Icons/multiplier_damage_2x", Color::FromBytes(255, 205, 195),
     Color::FromBytes(255, 110, 80)},
};

// One multiplier: the picture in its glow over the duration, the title and what it gives, and the
// buy button with the gem price or the cooldown's time left. Cells stack down the list.
Prefab CellTemplate(Engine& e) {
  return Prefab{"MultiplierCell", [&e](GameObject& root) {
                  StackInList(root, kCellSize, kCellStep);
                  auto* cell = root.AddComponent<game::UIMultiplierCell>();
                  cell->background = AddImage(e, &root, "Images/UI/panel");

                  GameObject* art = Rect(e, "Art", &root, {0, 0.5f}, {kArtX, 35}, {250, 250});
                  cell->glow = AddImage(e, art, "Images/UI/glow_soft");
                  cell->icon = AddIcon(e, Fill(e, "Icon", art, 35), "");
                  GameObject* badge = Rect(e, "Badge", &root, {0, 0.5f}, {kArtX, -135}, {210, 72});
                  AddImage(e, badge, "Images/UI/panel_dark");
                  cell->badgeText = AddStretchedLabel(e, "BadgeText", badge, 42);

                  cell->titleText = LeftAligned(
                      AddLabel(e, "Title", &root, {0, 1}, {kTextX, -75}, {kTextWidth, 90}, 56, kInk));
                  cell->descText = LeftAligned(
                      AddLabel(e, "Description", &root, {0, 1}, {kTextX, -235}, {kTextWidth, 210}, 42, kInk));

                  Button* buy = AddButton(e, "MultiplierBuyButton", &root, {1, 0.5f}, {kButtonX, 0}, {240, 150},
                                          "Images/UI/button_green", [cell] { cell->OnBuyClick(); });
                  cell->buyButton = buy;
                  GameObject* face = &buy->gameObject();
                  AddIcon(e, Rect(e, "Gem", face, {0, 0.5f}, {48, 0}, {64, 64}), "Images/Icons/gem");
                  cell->buttonPriceText = AddLabel(e, "Price", face, {0, 0.5f}, {148, 4}, {148, 100}, 54);
                }};
}

}  // namespace

void BuildMultipliersPopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "MultipliersPopup", parts.canvas, "MultipliersPanel", kPanelSize);
  auto* screen = AddPopup<game::UIPopupMultipliers>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "MultipliersTitle", panel, kTop, {0, -95}, {700, 110}, 72, "multipliers.title", kInk);
  AddButton(e, "MultipliersCloseButton", panel, {1, 1}, {-75, -75}, {100, 100}, "Images/Icons/icon_close",
            [screen] { screen->Close(); });

  // Room for three cells under the title.
  screen->container =
      Rect(e, "MultipliersList", panel, kTop, {0, -200 - kCellStep * 1.5f}, {kCellSize.x, kCellStep * 3});
  // The third cell ends 1060 + 200 = 1260 units down, inside the list's height of 1290.
  screen->cellTemplate = CellTemplate(e);
  // The sprites are loaded now, while the popup is built, so the records carry loaded pictures and
  // not paths.
  for (const Look& look : kLooks)
    screen->multiplierData.push_back({look.type, e.resources().LoadSprite(look.icon), look.background, look.glow});

  root->SetActive(false);
  game::PopupManager::File(parts.popups->multipliersPopup, screen);
}

}  // namespace scenes
