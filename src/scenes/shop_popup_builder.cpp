/*
 * Lays out the shop window and gives its popup two recipes for cells instead of finished cells.
 * The popup holds the containers and the prefabs; a prefab's callback furnishes one copy and
 * places it by its rank among its siblings, so the rank alone decides the position. A tap on a
 * cell runs that cell's own OnClick. The window is switched off and filed last, once the popup's
 * fields are set.
 */
#include "scenes/shop_popup_builder.hpp"

#include <string>

#include "scenes/widgets.hpp"
#include "screens/shop/ui_in_app_combo.hpp"
#include "screens/shop/ui_in_app_gems.hpp"
#include "screens/shop/ui_popup_shop.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

constexpr Vector2 kGemCell{430, 440};
// Each step exceeds the cell by 20 units, which is the gap: 450 - 430 across, 460 - 440 down. Two
// rows take 440 + 460 = 900, the height of GemsContainer, so change these together.
constexpr float kGemColumnStep = 450, kGemRowStep = 460;

// The cell's index among its container's children: the copy is already under its parent.
size_t IndexInParent(GameObject& root) {
  // The newest child is the last, so its index is the count less one: the third cell gets 2. This
  // holds only while cells are appended one by one and share the container with nothing else. A
  // root without a parent counts as the first cell.
  GameObject* parent = root.parent();
  return parent ? parent->childCount() - 1 : 0;
}

// The price sits on a green pad at the foot of each cell.
Label* PricePad(Engine& e, GameObject* cell, Vector2 position, Vector2 size) {
  // Measured from the middle of the cell's lower edge: y 70 with height 100 leaves 20 units free
  // under the pad.
  GameObject* pad = Rect(e, "PricePad", cell, {0.5f, 0}, position, size);
  AddImage(e, pad, "Images/UI/button_green", Color{1, 1, 1, 1}, true);
  return AddStretchedLabel(e, "Price", pad, 52);
}

// A special pack: one wide cell with its title, the chest, its gems and its price.
Prefab ComboTemplate(Engine& e) {
  // The callback holds the engine by reference, so the engine must outlive the prefab.
  return Prefab{"ShopComboCell", [&e](GameObject& root) {
                  root.transform().SetAnchors(kTop, kTop);
                  // The first cell is centred at -170, half its own height, so its top meets the
                  // container's; 360 is that height plus a gap of 20.
                  root.transform().SetAnchoredPosition({0, -170 - 360 * float(IndexInParent(root))});
                  root.transform().SetSize({900, 340});
                  AddImage(e, &root, "Images/UI/panel_dark", Color{1, 1, 1, 1}, true);
                  auto* cell = root.AddComponent<game::UIInAppCombo>();
                  root.AddComponent<Button>()->onClick.AddListener([cell] { cell->OnClick(); });
                  cell->titleText = AddLabel(e, "Title", &root, kTop, {0, -60}, {860, 90}, 54);
                  AddIcon(e, Rect(e, "Chest", &root, kCentre, {-300, -20}, {200, 200}), "Images/Icons/gems_chest");
                  AddIcon(e, Rect(e, "Gem", &root, kCentre, {-40, -10}, {90, 90}), "Images/Icons/gem");
                  cell->gemsAmountText = AddLabel(e, "GemsAmount", &root, kCentre, {160, -10}, {300, 100}, 72);
                  cell->priceText = PricePad(e, &root, {240, 70}, {340, 100});
                }};
}

// A plain gem pack: one cell of a two-column grid with its name, its picture, its gems and its price.
Prefab GemsTemplate(Engine& e) {
  return Prefab{"ShopGemsCell", [&e](GameObject& root) {
                  const size_t index = IndexInParent(root);
                  // Even indices go left and odd ones right, while index / 2 gives the row: index
                  // 3 lands at x 0.5 * 450 = 225 and y -220 - 460 = -680.
                  const float column = index % 2 == 0 ? -0.5f : 0.5f;
                  root.transform().SetAnchors(kTop, kTop);
                  root.transform().SetAnchoredPosition(
                      {column * kGemColumnStep, -kGemCell.y / 2 - kGemRowStep * float(index / 2)});
                  root.transform().SetSize(kGemCell);
                  AddImage(e, &root, "Images/UI/panel_dark", Color{1, 1, 1, 1}, true);
                  auto* cell = root.AddComponent<game::UIInAppGems>();
                  root.AddComponent<Button>()->onClick.AddListener([cell] { cell->OnClick(); });
                  cell->amountText = AddLabel(e, "Amount", &root, kTop, {0, -60}, {400, 100}, 44);
                  cell->icon = AddIcon(e, Rect(e, "Icon", &root, kCentre, {0, 45}, {120, 120}), "");
                  GameObject* gems = Rect(e, "Gems", &root, kCentre, {0, -50}, {300, 60});
                  AddIcon(e, Rect(e, "Gem", gems, kCentre, {-75, 0}, {56, 56}), "Images/Icons/gem");
                  cell->gemsAmountText = AddLabel(e, "GemsAmount", gems, kCentre, {40, 0}, {170, 60}, 48);
                  cell->gemsAmountText->alignment = Label::Align::Left;
                  cell->priceText = PricePad(e, &root, {0, 70}, {340, 100});
                }};
}

}  // namespace

void BuildShopPopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, w] = AddModalFrame(e, "ShopPopup", parts.canvas, "ShopWindow", {1000, 1760}, Color{0, 0, 0, 0.6f});
  // Added before the widgets, since the close button's callback captures this pointer and the
  // later lines fill its fields.
  auto* popup = AddPopup<game::UIPopupShop>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "Heading", w, kCentre, {0, 790}, {700, 100}, 64, "shop.title", kInk);
  AddButton(e, "ShopCloseButton", w, {1, 1}, {-80, -80}, {120, 120}, "Images/Icons/icon_close", [popup] { popup->Close(); });

  GameObject* balance = Rect(e, "GemBalance", w, kCentre, {0, 680}, {600, 100});
  AddIcon(e, Rect(e, "Gem", balance, kCentre, {-120, 0}, {90, 90}), "Images/Icons/gem");
  popup->textSkips = AddLabel(e, "GemBalanceText", balance, kCentre, {80, 0}, {300, 100}, 64, kInk);
  popup->textSkips->alignment = Label::Align::Left;

  // Under the balance: the special packs' row, then the plain packs' grid of two rows.
  popup->comboContainer = Rect(e, "ComboContainer", w, kTop, {0, -450}, {920, 340});
  popup->gemsContainer = Rect(e, "GemsContainer", w, kTop, {0, -1100}, {920, 900});
  popup->coinsContainer = Rect(e, "CoinsContainer", w, {0.5f, 0}, {0, 40}, {920, 10});
  popup->comboTemplate = ComboTemplate(e);
  popup->gemsTemplate = GemsTemplate(e);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->shopPopup, popup);
}

}  // namespace scenes
