#include "scenes/loading_screen.hpp"

#include "engine/time.hpp"

namespace scenes {
using namespace engine;

void LoadingBar::OnUpdate() {
  elapsed_ += Time::unscaledDeltaTime();
  if (fill) fill->SetFillAmount(seconds > 0 ? float(elapsed_ / seconds) : 1.f);
}

namespace {

GameObject* Panel(Engine& e, const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                  Vector2 size) {
  GameObject* o = e.Create(name, parent);
  Transform& t = o->transform();
  t.SetAnchors(anchorMin, anchorMax);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return o;
}

}  // namespace

GameObject* BuildLoadingScreen(Engine& e) {
  GameObject* root = e.Create("LoadingCanvas");
  root->AddComponent<Canvas>();
  root->transform().SetSizeDelta(e.screenSize);
  root->transform().SetLocalScale({0.01f, 0.01f, 1});

  GameObject* back = Panel(e, "Background", root, {0, 0}, {1, 1}, {}, {});
  auto* backImage = back->AddComponent<Image>();
  backImage->sprite = e.resources().LoadSprite("Images/Backgrounds/forest");
  backImage->raycastTarget = false;

  GameObject* title = Panel(e, "Title", root, {0.5f, 1}, {0.5f, 1}, {0, -360}, {960, 240});
  auto* titleLabel = title->AddComponent<Label>();
  titleLabel->SetText("<wave>ChopTap</wave>");
  titleLabel->fontSize = 150;
  titleLabel->color = Color::FromBytes(92, 56, 30);

  GameObject* hero = Panel(e, "Hero", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {520, 620});
  auto* heroImage = hero->AddComponent<Image>();
  heroImage->sprite = e.resources().LoadSprite("Images/Hero/hero");
  heroImage->preserveAspect = true;
  heroImage->raycastTarget = false;

  GameObject* frame = Panel(e, "ProgressFrame", root, {0.5f, 0}, {0.5f, 0}, {0, 360}, {800, 70});
  frame->AddComponent<Image>()->color = Color::FromBytes(40, 30, 22, 230);
  GameObject* bar = Panel(e, "ProgressBar", frame, {0, 0}, {1, 1}, {}, {-16, -16});
  auto* barImage = bar->AddComponent<Image>();
  barImage->color = Color::FromBytes(246, 190, 40);
  barImage->type = Image::Type::Filled;
  barImage->fillMethod = Image::FillMethod::Horizontal;
  barImage->SetFillAmount(0);
  auto* loading = bar->AddComponent<LoadingBar>();
  loading->fill = barImage;

  GameObject* hint = Panel(e, "LoadingText", root, {0.5f, 0}, {0.5f, 0}, {0, 250}, {900, 80});
  auto* hintLabel = hint->AddComponent<Label>();
  hintLabel->SetText("Loading<bounce>...</bounce>");
  hintLabel->fontSize = 52;
  return root;
}

}  // namespace scenes
