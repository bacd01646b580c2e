#include "scenes/map_popup_builder.hpp"

#include <cmath>
#include <string>

#include "scenes/widgets.hpp"
#include "screens/map/ui_button_map.hpp"
#include "screens/map/ui_popup_map.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

constexpr Vector2 kMapBottom{0.5f, 0};
constexpr Vector2 kViewSize{940, 1580};
constexpr Vector2 kButtonSize{440, 200};
// The path winds left and right across the map as it climbs.
constexpr float kFirstNodeHeight = 200, kNodeStep = 245, kWindingWidth = 240, kWindingPerNode = 0.75f;

// One level: the enemy's picture beside its level, name and shield; a lock while the level cannot
// be chosen, and the bubble with the hero over the level being played. The face is the button, so
// it fades while the level cannot be chosen; the backing under it keeps the map from showing through.
Prefab LevelButtonTemplate(Engine& e) {
  return Prefab{"MapLevelButton", [&e](GameObject& root) {
                  root.transform().SetAnchors(kMapBottom, kMapBottom);
                  root.transform().SetSize(kButtonSize);
                  AddImage(e, &root, "Images/UI/panel_dark");
                  auto* level = root.AddComponent<game::UIButtonMap>();
                  GameObject* face = Fill(e, "Face", &root);
                  AddImage(e, face, "Images/UI/panel_dark", Color{1, 1, 1, 1}, true);
                  auto* button = face->AddComponent<Button>();
                  button->onClick.AddListener([level] { level->OnClick(); });
                  level->button = button;
                  level->icon = AddIcon(e, Rect(e, "Icon", face, kCentre, {-135, 0}, {140, 150}), "Images/Icons/icon_map");
                  // A little left of the name: the bubble on the corner clears the longer "Niv. 1".
                  level->textLevel = AddLabel(e, "Level", face, kCentre, {50, 55}, {270, 60}, 46);
                  level->textName = AddLabel(e, "Name", face, kCentre, {70, -3}, {270, 64}, 34);
                  AddIcon(e, Rect(e, "Shield", face, kCentre, {-10, -60}, {46, 46}), "Images/Icons/icon_shield");
                  level->textShield = AddLabel(e, "ShieldText", face, kCentre, {110, -60}, {200, 50}, 38);
                  level->textShield->alignment = Label::Align::Left;

                  GameObject* cover = Fill(e, "Locked", face, 6);
                  AddImage(e, cover, "", Color::FromBytes(20, 16, 12, 90));
                  AddIcon(e, Rect(e, "Lock", cover, kCentre, {-135, 0}, {90, 90}), "Images/Icons/icon_lock");
                  level->lockedCover = cover;

                  GameObject* bubble = Rect(e, "Bubble", &root, {1, 1}, {-15, -5}, {150, 100});
                  AddImage(e, bubble, "Images/UI/bubble");
                  AddIcon(e, Rect(e, "Hero", bubble, kCentre, {0, 9}, {86, 70}), "Images/Hero/hero");
                  level->bubble = bubble;
                }};
}

}  // namespace

// Nodes climb 245 units each and swing on a sine within 240 units of the middle: node 0 is at (0,
// 200), node 2 at about (239, 690). The last, node 23, is at height 5835, which stays under
// kMapHeight.
Vector2 MapNodePosition(int node) {
  return {kWindingWidth * std::sin(kWindingPerNode * float(node)), kFirstNodeHeight + kNodeStep * float(node)};
}

void BuildMapPopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "MapPopup", parts.canvas, "MapPanel", {1000, 1800});
  auto* popup = AddPopup<game::UIPopupMap>(root, PopupPose::Grow, game::UIPopupMap::kScrollToTargetEvent);

  AddTranslatedLabel(e, "MapTitle", panel, kTop, {0, -95}, {700, 110}, 72, "map.title", kInk);
  AddButton(e, "MapCloseButton", panel, {1, 1}, {-80, -80}, {120, 120}, "Images/Icons/icon_close",
            [popup] { popup->Close(); });

  // The position is the view's centre: -180 - 790 = -970. The view so runs from 180 to 1760 units
  // below the panel's top, inside its height of 1800.
  const ScrollView view = AddScrollView(e, "MapScrollView", panel, kTop, {0, -180 - kViewSize.y / 2}, kViewSize,
                                        kMapHeight);
  popup->scrollRect = view.scroll;
  AddImage(e, Fill(e, "MapPicture", view.content), "Images/UI/map");
  GameObject* nodes = Fill(e, "MapNodes", view.content);
  // Names count from 1 but positions from 0, so "Node1" stands at MapNodePosition(0). The markers
  // have no picture; they only hold places.
  for (int i = 0; i < kMapNodes; ++i)
    Rect(e, "Node" + std::to_string(i + 1), nodes, kMapBottom, MapNodePosition(i), {10, 10});
  popup->templateMap = nodes;
  // Made after the picture and the markers, so that the buttons put in it lie above both.
  popup->containerMap = Fill(e, "MapLevels", view.content);
  popup->buttonMapTemplate = LevelButtonTemplate(e);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->mapPopup, popup);
}

}  // namespace scenes
