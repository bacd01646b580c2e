/*
 * Builds the start-up canvas and drives its progress bar. The bar component only counts unscaled
 * time, so the fill shows seconds passed, not the progress of the work going on meanwhile.
 */
#include "scenes/loading_screen.hpp"

#include "engine/time.hpp"
#include "scenes/widgets.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

void LoadingBar::OnUpdate() {
  elapsed_ += Time::unscaledDeltaTime();
  // With the default 2 seconds, 0.5 s elapsed gives a fill of 0.25. A zero or negative `seconds`
  // gives a full bar without dividing. The ratio is not clamped here and passes 1 once the time is
  // up.
  if (fill) fill->SetFillAmount(seconds > 0 ? float(elapsed_ / seconds) : 1.f);
}

GameObject* BuildLoadingScreen(Engine& e) {
  GameObject* root = CanvasLayer(e, "LoadingCanvas", nullptr, 0);

  AddImage(e, Fill(e, "Background", root), "Images/Backgrounds/forest");
  Label* title = AddLabel(e, "Title", root, kTop, {0, -360}, {960, 240}, 150, Color::FromBytes(92, 56, 30));
  title->SetText("<wave>ChopTap</wave>");
  AddIcon(e, Rect(e, "Hero", root, kCentre, {0, 40}, {520, 620}), "Images/Hero/hero");

  // The frame and the bar are hit targets; nothing on this screen answers a tap.
  GameObject* frame = Rect(e, "ProgressFrame", root, {0.5f, 0}, {0, 360}, {800, 70});
  AddImage(e, frame, "", Color::FromBytes(40, 30, 22, 230), true);
  GameObject* bar = Fill(e, "ProgressBar", frame, 8);
  Image* barImage = AddFillBar(e, bar, Color::FromBytes(246, 190, 40), true);
  barImage->SetFillAmount(0);
  auto* loading = bar->AddComponent<LoadingBar>();
  loading->fill = barImage;

  Label* hint = AddLabel(e, "LoadingText", root, {0.5f, 0}, {0, 250}, {900, 80}, 52, Color{1, 1, 1, 1});
  hint->SetText("Loading<bounce>...</bounce>");
  return root;
}

}  // namespace scenes
