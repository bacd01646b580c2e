/*
 * Builds a dimmed full-screen layer with a panel of title, text list and close button, wired to
 * one component.
 */
#include "scenes/games_service_screen_builder.hpp"

#include "scenes/widgets.hpp"
#include "ui/hud/games_service_screen.hpp"
#include "ui/hud/social_buttons.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

void BuildGamesServiceScreen(Engine& e, const GameSceneParts& parts) {
  GameObject* screen = Fill(e, "GamesServiceScreen", parts.canvas);
  AddImage(e, screen, "", Color::FromBytes(0, 0, 0, 190), true);
  GameObject* panel = Rect(e, "Panel", screen, kCentre, {}, {940, 1400});
  AddImage(e, panel, "Images/UI/panel_dark", Color{1, 1, 1, 1}, true);
  auto* component = screen->AddComponent<game::GamesServiceScreen>();
  component->titleText = AddLabel(e, "Title", panel, kTop, {0, -90}, {800, 110}, 68);
  // The list's top is 550 - 30 = 520 above the panel's centre and the title's bottom 700 - 90 - 55
  // = 555, leaving a gap of 35.
  Label* list = AddLabel(e, "List", panel, kCentre, {0, -30}, {840, 1100}, 36);
  list->alignment = Label::Align::Left;
  list->verticalAlignment = Label::VerticalAlign::Top;  // a short list starts under the title
  component->listText = list;
  AddButton(e, "ServicesCloseButton", panel, {1, 1}, {-70, -70}, {100, 100}, "Images/Icons/icon_close",
            [component] { component->Close(); });
  screen->SetActive(false);
  // The HUD has to be built first: with null social buttons the screen exists but is not linked to
  // them.
  if (game::SocialButtons* buttons = parts.hud.socialButtons) buttons->servicesScreen = component;
}

}  // namespace scenes
