/*
 * Builds the games service screen as a modal popup that starts hidden, with a title, a close
 * button, a scrolling list and a label for the empty list. No rows are made here: the screen
 * receives a row template, the list's content object and the row step. The screen is not filed in
 * the popup registry but handed to the HUD's social buttons, so the HUD must be built first.
 */
#include "scenes/games_service_screen_builder.hpp"

#include "scenes/widgets.hpp"
#include "ui/hud/games_service_screen.hpp"
#include "ui/hud/social_buttons.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

constexpr Vector2 kPanelSize{1000, 1560};
constexpr Vector2 kListSize{920, 1290};
constexpr Vector2 kRowSize{920, 170};
// Rows are 170 high, so a step of 182 leaves a gap of 12 between neighbours.
constexpr float kRowStep = 182;
// The row: the icon, then the name across the row over two columns, the detail or the bar on the
// left and the value on the right.
constexpr float kIconX = 80, kNameX = 520, kNameWidth = 740, kTextX = 390, kTextWidth = 480, kValueX = -155,
                kValueWidth = 250;
const Color kBarFill = Color::FromBytes(246, 190, 40);

// One board or achievement goal: a dark cell like the shop's, rows stacked down the list.
Prefab RowTemplate(Engine& e) {
  // The lambda keeps a reference to the engine, so the engine must outlive every copy of this
  // template.
  return Prefab{"GamesServiceRow", [&e](GameObject& root) {
                  StackInList(root, kRowSize, kRowStep);
                  auto* row = root.AddComponent<game::GamesServiceRowView>();
                  row->background = AddImage(e, &root, "Images/UI/panel_dark");
                  row->icon = AddIcon(e, Rect(e, "Icon", &root, {0, 0.5f}, {kIconX, 0}, {96, 96}), "");
                  row->boardIcon = e.resources().LoadSprite("Images/Icons/icon_leaderboards");
                  row->unlockedIcon = e.resources().LoadSprite("Images/Icons/icon_check");
                  row->lockedIcon = e.resources().LoadSprite("Images/Icons/icon_lock");
                  row->nameText = LeftAligned(
                      AddLabel(e, "Name", &root, {0, 1}, {kNameX, -52}, {kNameWidth, 84}, 42));
                  row->detailText = LeftAligned(
                      AddLabel(e, "Detail", &root, {0, 0}, {kTextX, 42}, {kTextWidth, 56}, 34));
                  // The bar is centred on the same point as the detail text, so the two overlap if
                  // both show. Both span 150 to 630 across the row, and the value starts at 640.
                  GameObject* bar = Rect(e, "Bar", &root, {0, 0}, {kTextX, 42}, {kTextWidth, 48});
                  AddImage(e, bar, "Images/UI/bar_back");
                  row->barFill = AddFillBar(e, Fill(e, "Fill", bar, 6), kBarFill);
                  row->barText = AddStretchedLabel(e, "BarText", bar, 32);
                  row->bar = bar;
                  row->valueText = AddLabel(e, "Value", &root, {1, 0}, {kValueX, 44}, {kValueWidth, 64}, 44);
                  row->valueText->alignment = Label::Align::Right;
                }};
}

}  // namespace

void BuildGamesServiceScreen(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "GamesServiceScreen", parts.canvas, "GamesServicePanel", kPanelSize);
  auto* screen = AddPopup<game::GamesServiceScreen>(root, PopupPose::Grow);
  screen->titleText = AddLabel(e, "Title", panel, kTop, {0, -95}, {700, 110}, 72, kInk);
  AddButton(e, "ServicesCloseButton", panel, {1, 1}, {-75, -75}, {100, 100}, "Images/Icons/icon_close",
            [screen] { screen->Close(); });
  // Half the height is added because the position is the list's centre: -200 - 645 = -845 puts its
  // top 200 below the panel's top and leaves 70 free at the foot.
  const ScrollView list = AddScrollView(e, "GamesServiceList", panel, kTop, {0, -200 - kListSize.y / 2}, kListSize, 0);
  screen->scroll = list.scroll;
  screen->list = list.content;
  screen->rowTemplate = RowTemplate(e);
  // Must equal the step given to StackInList in the template.
  screen->rowStep = kRowStep;
  screen->emptyText = AddLabel(e, "Empty", panel, kTop, {0, -300}, {820, 120}, 48, kInk);
  root->SetActive(false);
  if (game::SocialButtons* buttons = parts.hud.socialButtons) buttons->servicesScreen = screen;
}

}  // namespace scenes
