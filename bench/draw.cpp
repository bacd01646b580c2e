// The cost of drawing one frame with the software renderer, as under Xvfb: in a window when a
// display is there (run under xvfb-run with SDL_RENDER_DRIVER=software), off-screen otherwise.
// Two scenes: the loading screen, and a busy screen standing in for the richest game screen
// (world sprites of every enemy kind, a scroll list of rich-text rows, buttons, fills).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/frame_renderer.hpp"
#include "engine/sdl/window.hpp"
#include "scenes/loading_screen.hpp"

namespace {
using namespace engine;

// Falls through to the off-screen target when DISPLAY is unset or empty, and also when the window
// fails to open. The result can still be null, so the caller has to check it; the error text is
// dropped here.
std::unique_ptr<sdl::Window> OpenTarget() {
  std::string error;
  if (const char* display = std::getenv("DISPLAY"); display && *display)
    if (auto w = sdl::Window::Open("choptap bench", error)) return w;
  return sdl::Window::Offscreen(sdl::Window::kStartWidth, sdl::Window::kStartHeight, error);
}

// The anchors are fractions of the parent, and the zero size delta adds nothing to them, so the
// object covers just the span from min to max.
GameObject* Rect(Engine& e, const char* name, GameObject* parent, Vector2 min, Vector2 max) {
  GameObject* o = e.Create(name, parent);
  o->transform().SetAnchors(min, max);
  o->transform().SetSizeDelta({0, 0});
  return o;
}

void BuildBusyScreen(Engine& e) {
  static const char* kEnemies[] = {"tree", "mushroom", "flower", "apple", "robot", "penguin",
                                   "ice_cream", "gummy_bear", "ghost", "disco_ball", "tower"};
  GameObject* back = e.Create("World");
  auto* bg = back->AddComponent<SpriteRenderer>();
  bg->sprite = e.resources().LoadSprite("Images/Backgrounds/forest");
  bg->size = {10.8f, 19.2f};
  for (int i = 0; i < 11; ++i) {
    GameObject* o = e.Create(kEnemies[i], back);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = e.resources().LoadSprite(std::string("Images/Enemies/") + kEnemies[i]);
    s->size = {2, 2};
    s->sortingOrder = 1;
    // Four to a row, by remainder and whole-number division: the last enemy, i = 10, lands in
    // column 2 of row 2, at x = 1.2 and y = -1.2.
    o->transform().SetPosition({-4.f + float(i % 4) * 2.6f, -6.f + float(i / 4) * 2.4f, 0});
  }
  GameObject* root = e.Create("Canvas");
  root->AddComponent<Canvas>();
  root->transform().SetSizeDelta(e.screenSize);
  // Brings the canvas from screen units down to world units: a screen of 1080 by 1920 would span
  // 10.8 by 19.2, the size of the backdrop.
  root->transform().SetLocalScale({0.01f, 0.01f, 1});
  GameObject* panel = Rect(e, "Panel", root, {0.05f, 0.3f}, {0.95f, 0.9f});
  panel->AddComponent<Image>()->sprite = e.resources().LoadSprite("Images/UI/panel");
  GameObject* view = Rect(e, "View", panel, {0.05f, 0.05f}, {0.95f, 0.95f});
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  // Both anchors sit on the view's top edge and the pivot is at the top, so the list hangs down
  // from there. Its height comes from the size delta alone: 30 rows of 140 make 4200.
  GameObject* content = Rect(e, "Content", view, {0, 1}, {1, 1});
  content->transform().SetPivot({0.5f, 1});
  content->transform().SetSizeDelta({0, 30 * 140.f});
  scroll->content = Ref<GameObject>(content);
  for (int i = 0; i < 30; ++i) {
    // Rows are cut as equal fractions from the top down: row 0 spans 29/30 to 1, which is 140 of
    // the 4200. The row count here must match the one in the content height.
    const float top = 1 - float(i) / 30, bottom = 1 - float(i + 1) / 30;
    GameObject* row = Rect(e, "Row", content, {0, bottom}, {1, top});
    row->AddComponent<Image>()->color = Color::FromBytes(255, 247, 230);
    GameObject* icon = Rect(e, "Icon", row, {0.02f, 0.1f}, {0.18f, 0.9f});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->sprite = e.resources().LoadSprite(i % 2 ? "Images/Icons/coin" : "Images/Icons/gem");
    iconImage->preserveAspect = true;
    GameObject* text = Rect(e, "Text", row, {0.2f, 0}, {0.7f, 1});
    auto* label = text->AddComponent<Label>();
    label->SetText("Level " + std::to_string(i + 1) + " <size=70%>Damage +" + std::to_string(5 * i) + "%</size> <bounce>NEW</bounce>");
    label->fontSize = 44;
    label->color = Color::FromBytes(60, 40, 25);
    GameObject* button = Rect(e, "Buy", row, {0.72f, 0.15f}, {0.98f, 0.85f});
    button->AddComponent<Image>()->sprite = e.resources().LoadSprite("Images/UI/button_green");
    // Every third row, starting with row 0, gets a disabled button, so 10 of the 30 are drawn in
    // that state.
    button->AddComponent<Button>()->interactable = i % 3 != 0;
    GameObject* bar = Rect(e, "Bar", row, {0.2f, 0.05f}, {0.7f, 0.15f});
    auto* fill = bar->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    // Odd rows fill sideways and even rows radially, to cover both ways of drawing a partial
    // picture. The amount grows with the row, from empty at row 0 through half at row 15 to 29/30
    // at the last.
    fill->fillMethod = i % 2 ? Image::FillMethod::Horizontal : Image::FillMethod::Radial360;
    fill->SetFillAmount(float(i) / 30);
    fill->color = Color::FromBytes(246, 190, 40);
  }
}

// Builds the scene once, then times a whole frame: the engine step, the drawing and the present.
// The frame renderer is declared after the target whose renderer it uses, so it is destroyed
// first; keep that order.
template <class Build>
void DrawFrames(benchmark::State& state, Build build) {
  Engine engine;
  auto target = OpenTarget();
  if (!target) {
    state.SkipWithError("no renderer");
    return;
  }
  sdl::FrameRenderer renderer(target->renderer());
  build(engine);
  engine.Step(1.0 / 60);
  renderer.Draw(engine);  // loads the pictures and glyphs once, outside the timing
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    renderer.Draw(engine);
    target->Present();
  }
  state.SetLabel(target->offscreen() ? "off-screen" : "window");
}

void BM_DrawLoadingScreen(benchmark::State& state) {
  DrawFrames(state, [](Engine& e) { scenes::BuildLoadingScreen(e); });
}
BENCHMARK(BM_DrawLoadingScreen)->Unit(benchmark::kMillisecond);

void BM_DrawBusyScreen(benchmark::State& state) { DrawFrames(state, BuildBusyScreen); }
BENCHMARK(BM_DrawBusyScreen)->Unit(benchmark::kMillisecond);

}  // namespace
