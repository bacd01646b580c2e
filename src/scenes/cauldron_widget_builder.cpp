#include "scenes/cauldron_widget_builder.hpp"

#include "scenes/widgets.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

game::CauldronController* BuildCauldronWidget(Engine& e, GameObject* canvas) {
  GameObject* root = Rect(e, "Cauldron", canvas, {1, 0}, {-165, 330}, {280, 340});
  auto* widget = root->AddComponent<game::CauldronController>();
  // Shown when full: the glow around the pot is the button, so a tap anywhere on it opens the
  // rewards; the pictures and the label above it take no taps.
  Button* button = AddButton(e, "CauldronButton", root, kCentre, {0, 0}, {280, 340}, "Images/Icons/glow",
                             [widget] { widget->OnClick(); });
  AddIcon(e, Rect(e, "CauldronPicture", root, kTop, {0, -125}, {230, 230}), "Images/UI/cauldron");
  GameObject* pill = Rect(e, "CauldronPill", root, {0.5f, 0}, {0, 55}, {230, 86});
  AddImage(e, pill, "Images/UI/panel_dark", Color{1, 1, 1, 0.85f});
  // The full pill turns green, like every button that gives something.
  GameObject* full = Rect(e, "CauldronFull", pill, kCentre, {0, 0}, {230, 86});
  AddImage(e, full, "Images/UI/button_green");
  widget->textProgress = AddLabel(e, "CauldronProgress", pill, kCentre, {0, 4}, {210, 70}, 48);
  widget->fullIndicator = full;
  widget->button = &button->gameObject();
  full->SetActive(false);
  button->gameObject().SetActive(false);
  return widget;
}

}  // namespace scenes
