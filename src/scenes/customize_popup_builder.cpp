/*
 * Builds the customize popup: a quest bubble, a row of body part buttons and the list of items for
 * the chosen part. Everything fixed is made once in BuildCustomizePopup and handed to the popup
 * component through its fields. The list's cells are not made here: the popup gets a template that
 * builds a cell and places it by its position among the list's children. The finished popup is
 * switched off and filed in the registry.
 */
#include "scenes/customize_popup_builder.hpp"

#include <array>
#include <string>

#include "scenes/widgets.hpp"
#include "screens/customize/item_picture.hpp"
#include "screens/customize/ui_cell_customization_body_part.hpp"
#include "screens/customize/ui_cell_customization_info.hpp"
#include "screens/customize/ui_popup_customize.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;
using game::CustomizeCategory;

namespace {

// The order here is the order on screen, left to right, and the order of the popup's bodyParts.
constexpr std::array<CustomizeCategory, 6> kBodyParts{CustomizeCategory::Head,     CustomizeCategory::Earring,
                                                      CustomizeCategory::Torso,    CustomizeCategory::LeftHand,
                                                      CustomizeCategory::RightHand, CustomizeCategory::Legs};

const Color kText = Color::FromBytes(92, 56, 30);
const Color kOnButton = Color::FromBytes(255, 250, 240);
const Color kBadge = Color::FromBytes(230, 50, 40);
const Color kHighlight = Color::FromBytes(255, 214, 90);
const Color kWorn = Color::FromBytes(120, 200, 110);

// The item list: cells stacked from the top of the list, one row each.
constexpr Vector2 kListSize{900, 860};
constexpr Vector2 kCellSize{880, 190};
// Cell height 190 plus a gap of 15.
constexpr float kCellStep = 205;

// The small red mark in the upper right corner, shared by body part buttons and item cells; the
// caller gives it to its cell.
GameObject* Badge(Engine& e, GameObject* on) {
  GameObject* badge = Rect(e, "Notification", on, {1, 1}, {-16, -16}, {44, 44});
  AddImage(e, badge, "", kBadge);
  return badge;
}

void BuildBodyPart(Engine& e, GameObject* row, game::UIPopupCustomize* popup, CustomizeCategory category, float x) {
  Button* button = AddButton(e, "BodyPart_" + std::to_string(int(category)), row, kCentre, {x, 0}, {150, 150},
                             "Images/UI/panel_dark", [] {});
  // The cell lives on the button's own object, so its handler is bound once the cell exists.
  auto* cell = button->gameObject().AddComponent<game::UICellCustomizationBodyPart>();
  // Drops the empty handler that AddButton was given, which leaves the cell's as the one listener.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([cell] { cell->OnBodyPartClick(); });
  cell->category = category;
  GameObject* selected = Fill(e, "Selected", &button->gameObject(), -8);
  AddImage(e, selected, "", Color{kHighlight.r, kHighlight.g, kHighlight.b, 0.55f});
  cell->selectedObject = selected;
  // The body part's outline under the plus sign says which part it is.
  GameObject* plus = Fill(e, "Plus", &button->gameObject(), 20);
  Image* outline = AddIcon(e, plus, "");
  outline->sprite = game::BodyPartPicture(category);
  outline->color = Color{1, 1, 1, 0.45f};
  AddLabel(e, "PlusSign", plus, kCentre, {0, 0}, {100, 100}, 90, kLightText)->SetText("+");
  // The cell holds the plus with its outline and the item's icon separately, so it can show one in
  // place of the other.
  cell->plusIcon = plus;
  cell->icon = AddIcon(e, Fill(e, "Icon", &button->gameObject(), 14), "");
  cell->notification = Badge(e, &button->gameObject());
  popup->bodyParts.push_back(cell);
}

// One listed item: picture, name, bonus; green behind it while worn.
Prefab ItemCellTemplate(Engine& e) {
  // The engine is captured by reference and used whenever a cell is made, long after the building
  // function has returned, so it must outlive the template.
  return Prefab{"CustomizeItemCell", [&e](GameObject& root) {
                  GameObject* list = root.parent();
                  // The new cell must already be the last child of the list: its row is the number
                  // of children before it. Any other child in the list would push the rows down.
                  // Without a parent it takes row 0.
                  const size_t index = list ? list->childCount() - 1 : 0;
                  // The list never gets shorter than its view: four cells need 4 * 205 = 820, so
                  // it stays at 860; a fifth makes it 1025.
                  if (list) list->transform().SetSize({kListSize.x, std::max(kListSize.y, kCellStep * float(index + 1))});
                  root.transform().SetAnchors(kTop, kTop);
                  // Measured down from the list's top to the cell's centre: row 0 lies at -95, row
                  // 2 at -410 - 95 = -505.
                  root.transform().SetAnchoredPosition({0, -kCellStep * float(index) - kCellSize.y / 2});
                  root.transform().SetSize(kCellSize);
                  AddImage(e, &root, "Images/UI/panel_dark", Color{1, 1, 1, 1}, true);
                  auto* cell = root.AddComponent<game::UICellCustomizationInfo>();
                  auto* button = root.AddComponent<Button>();
                  button->onClick.AddListener([cell] { cell->OnCellClick(); });
                  GameObject* worn = Fill(e, "Equiped", &root, 8);
                  AddImage(e, worn, "", Color{kWorn.r, kWorn.g, kWorn.b, 0.5f});
                  cell->equipedObject = worn;
                  cell->icon = AddIcon(e, Rect(e, "Icon", &root, {0, 0.5f}, {105, 0}, {150, 150}), "");
                  // Positions are centres, so the text starts at 510 - 320 = 190, just right of
                  // the picture, which ends at 105 + 75 = 180. A wider label needs its centre
                  // moved by half the added width.
                  cell->title = AddLabel(e, "Title", &root, {0, 0.5f}, {510, 38}, {640, 80}, 54);
                  cell->title->alignment = Label::Align::Left;
                  cell->description = AddLabel(e, "Description", &root, {0, 0.5f}, {510, -42}, {640, 80}, 42);
                  cell->description->alignment = Label::Align::Left;
                  cell->notification = Badge(e, &root);
                }};
}

void BuildQuestBlock(Engine& e, GameObject* w, game::UIPopupCustomize* popup) {
  // The bubble's body takes its upper 118 of 160 units, the tail the rest: everything of the quest
  // stays inside the body, the claim button included.
  GameObject* quest = Rect(e, "QuestInfo", w, kCentre, {0, 530}, {920, 400});
  AddImage(e, quest, "Images/UI/bubble");
  AddTranslatedLabel(e, "QuestTitle", quest, kTop, {0, -58}, {700, 60}, 46, "quest.title", kText);
  // The rows are packed tightly: this text ends at 62 - 46 = 16, the bar spans 14 to -38 and the
  // claim button starts at -46. Making one of them taller means moving its neighbours.
  popup->bubbleText = AddLabel(e, "BubbleText", quest, kCentre, {0, 62}, {840, 92}, 52, kText);
  GameObject* progress = Rect(e, "Progress", quest, kCentre, {0, -12}, {760, 52});
  AddImage(e, progress, "Images/UI/bar_back");
  popup->progressSlider = AddFillBar(e, Fill(e, "Fill", progress, 8), kWorn);
  popup->progressText = AddStretchedLabel(e, "ProgressText", progress, 40);
  popup->progressText->outline = TextOutline{kText, 4};
  popup->progressObject = progress;
  popup->questInfo = quest;

  // Under the progress once the quest is done: its item waits to be claimed.
  Button* claim = AddButton(e, "QuestClaimButton", quest, kCentre, {0, -78}, {420, 64}, "Images/UI/button_green",
                            [popup] { popup->ClaimItem(); });
  AddTranslatedLabel(e, "ClaimText", &claim->gameObject(), kCentre, {0, 2}, {380, 56}, 42,
                     "rewardpopup.button.claim", kOnButton);
  // The popup gets the button's object, caption included, so one switch shows or hides the whole
  // claim.
  popup->questFinishedObject = &claim->gameObject();

  // Lies over the quest bubble: 420 to 620 against 330 to 730. Both are left active here and given
  // to the popup, and only one of them can be read at a time.
  GameObject* all = Rect(e, "AllItemsAcquired", w, kCentre, {0, 520}, {920, 200});
  AddImage(e, all, "Images/UI/bubble");
  AddTranslatedLabel(e, "AllItemsText", all, kCentre, {0, 0}, {840, 150}, 56, "customize.all_items", kText);
  popup->allItemsAcquiredInfoObject = all;
}

}  // namespace

void BuildCustomizePopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, w] = AddModalFrame(e, "CustomizePopup", parts.canvas, "Window", {1000, 1760}, Color{0, 0, 0, 0.6f});
  auto* popup = AddPopup<game::UIPopupCustomize>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "Heading", w, kCentre, {0, 790}, {700, 100}, 64, "customize.title", kText);
  AddButton(e, "CloseButton", w, {1, 1}, {-80, -80}, {120, 120}, "Images/Icons/icon_close", [popup] { popup->Close(); });

  BuildQuestBlock(e, w, popup);

  GameObject* row = Rect(e, "BodyParts", w, kCentre, {0, 240}, {960, 170});
  // 2.5 is the middle of the indices 0 to 5, so the centres run from -395 to 395 and the row is
  // symmetric; another number of body parts needs another middle. A step of 158 leaves 8 between
  // buttons 150 wide.
  for (size_t i = 0; i < kBodyParts.size(); ++i)
    BuildBodyPart(e, row, popup, kBodyParts[i], (float(i) - 2.5f) * 158);

  popup->containerTitleText = AddLabel(e, "ContainerTitle", w, kCentre, {0, 100}, {860, 90}, 60, kText);

  GameObject* view = Rect(e, "Items", w, kCentre, {0, -380}, kListSize);
  GameObject* list = Rect(e, "ItemsContainer", view, kTop, {0, -kListSize.y / 2}, kListSize);
  // Keep this object for cells alone, as the template counts its children to find a row.
  popup->itemsContainer = list;
  popup->customizeInfoTemplate = ItemCellTemplate(e);
  // Placed under the view beside the list, not in it, so that it is not counted as a cell.
  popup->noItemsObject =
      &AddTranslatedLabel(e, "NoItems", view, kCentre, {0, 0}, {820, 300}, 56, "customize.no_items", kText)->gameObject();

  root->SetActive(false);
  game::PopupManager::File(parts.popups->customizePopup, popup);
}

}  // namespace scenes
