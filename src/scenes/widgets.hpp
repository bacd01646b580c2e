#pragma once
// Small pieces the interface builders of the popups and the main-screen widgets share: a rectangle,
// an image, a label (plain or translated), a button bound to an action, and the animation state
// machines of a popup and of a panel that closes itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/ui/widgets.hpp"

namespace scenes::widgets {

// Clip lengths in seconds, short enough to feel snappy and long enough to be seen.
inline constexpr float kOpenSeconds = 0.25f;
inline constexpr float kCloseSeconds = 0.2f;

// Text colours: on dark layers and on the light paper panels.
inline constexpr engine::Color kLightText{1.f, 0.973f, 0.902f, 1.f};
inline constexpr engine::Color kInk{0.27f, 0.18f, 0.11f, 1.f};

// A rectangle under `parent`, placed by its anchors (both at `anchor` unless `stretch`).
engine::GameObject* Rect(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// A rectangle that covers its parent.
engine::GameObject* Fill(engine::Engine& e, const std::string& name, engine::GameObject* parent);

engine::Image* AddImage(engine::Engine& e, engine::GameObject* o, const std::string& sprite,
                        engine::Color color = engine::Color{1, 1, 1, 1}, bool takesHits = false);
engine::Label* AddLabel(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, float fontSize, engine::Color color = kLightText);
// A label whose text is the translation of `key`, kept up to date with the language.
engine::Label* AddTranslatedLabel(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                                  const std::string& key, engine::Color color = kLightText);
engine::Button* AddButton(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& sprite,
                          std::function<void()> onClick);

// Open (ends with "Shown") -> Idle; trigger "Close" -> Closing (ends with "Hide").
std::shared_ptr<const engine::AnimatorController> PopupController();
// Appear -> Idle; trigger "Close" -> Closing (ends with "Hide").
std::shared_ptr<const engine::AnimatorController> PanelController();

// Deactivates its object when its animation sends "Hide" (the end of a panel's close animation).
class HideOnAnimationEnd : public engine::Component {
 protected:
  void OnCreated() override;
};

}  // namespace scenes::widgets
