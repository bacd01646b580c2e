#include "scenes/widgets.hpp"

#include "data/translator.hpp"

namespace scenes::widgets {
using namespace engine;

GameObject* Rect(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = e.Create(name, parent);
  Transform& t = o->transform();
  t.SetAnchors(anchor, anchor);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return o;
}

GameObject* Fill(Engine& e, const std::string& name, GameObject* parent) {
  GameObject* o = e.Create(name, parent);
  Transform& t = o->transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetAnchoredPosition({});
  t.SetSizeDelta({});
  return o;
}

Image* AddImage(Engine& e, GameObject* o, const std::string& sprite, Color color, bool takesHits) {
  auto* image = o->AddComponent<Image>();
  if (!sprite.empty()) image->sprite = e.resources().LoadSprite(sprite);
  image->color = color;
  image->preserveAspect = !sprite.empty();
  image->raycastTarget = takesHits;
  return image;
}

Label* AddLabel(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                float fontSize, Color color) {
  auto* label = Rect(e, name, parent, anchor, position, size)->AddComponent<Label>();
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

Label* AddTranslatedLabel(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                          Vector2 size, float fontSize, const std::string& key, Color color) {
  Label* label = AddLabel(e, name, parent, anchor, position, size, fontSize, color);
  label->gameObject().AddComponent<game::Translator>()->textString = key;
  return label;
}

Button* AddButton(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  const std::string& sprite, std::function<void()> onClick) {
  GameObject* o = Rect(e, name, parent, anchor, position, size);
  Image* image = AddImage(e, o, sprite, Color{1, 1, 1, 1}, true);
  image->preserveAspect = false;
  auto* button = o->AddComponent<Button>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

std::shared_ptr<const AnimatorController> PopupController() {
  AnimatorBuilder b("Popup");
  b.Trigger("Close");
  b.State("Open", kOpenSeconds).Event(1.f, "Shown");
  b.State("Idle", 1.f, true);
  b.State("Closing", kCloseSeconds).Event(1.f, "Hide");
  b.Transition("Open", "Idle").AtEnd();
  b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
  return b.Build();
}

std::shared_ptr<const AnimatorController> PanelController() {
  AnimatorBuilder b("Panel");
  b.Trigger("Close");
  b.State("Appear", kOpenSeconds);
  b.State("Idle", 1.f, true);
  b.State("Closing", kCloseSeconds).Event(1.f, "Hide");
  b.Transition("Appear", "Idle").AtEnd();
  b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
  return b.Build();
}

void HideOnAnimationEnd::OnCreated() {
  OnMessage("Hide", [this] { gameObject().SetActive(false); });
}

}  // namespace scenes::widgets
