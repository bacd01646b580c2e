#pragma once
// The one set of widget pieces every scene builder uses: canvas layers, rectangles, images (art
// stretched to its rectangle, icons keeping their proportions, filling bars), labels (placed,
// translated, or covering their parent), buttons bound to an action, a popup with its animation
// state machine, and the state machine of a panel that closes itself.
//
// An image takes taps only when asked to: decorations never catch a tap meant for what lies below.
#include <functional>
#include <memory>
#include <string>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace scenes::widgets {

// Clip lengths in seconds, short enough to feel snappy and long enough to be seen.
inline constexpr float kOpenSeconds = 0.25f;
inline constexpr float kCloseSeconds = 0.2f;

// Text colours: on dark layers and on the light paper panels.
inline constexpr engine::Color kLightText{1.f, 0.973f, 0.902f, 1.f};
inline constexpr engine::Color kInk{0.27f, 0.18f, 0.11f, 1.f};
// The dim layer behind a modal screen, which also takes the taps meant for what lies below.
inline const engine::Color kBackdrop = engine::Color::FromBytes(0, 0, 0, 170);

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1};

// An interface canvas the size of the screen, scaled to world units: its rectangles' world corners
// are valid targets for world objects (coins fly from the enemy to the coin counter).
engine::GameObject* CanvasLayer(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                int sortingOrder);

// A rectangle under `parent`, both anchors at `anchor`.
engine::GameObject* Rect(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// A rectangle that covers its parent, less `border` on each side.
engine::GameObject* Fill(engine::Engine& e, const std::string& name, engine::GameObject* parent, float border = 0);

// A modal screen's frame: a full-screen layer dimmed by `backdrop` that takes every tap, and a
// paper panel of `panelSize` in its middle.
struct ModalFrame {
  engine::GameObject* layer;
  engine::GameObject* panel;
};
ModalFrame AddModalFrame(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                         const std::string& panelName, engine::Vector2 panelSize, engine::Color backdrop = kBackdrop);

// Places the newest row of a list (its last child) of `size` under the rows before it: the first
// at the list's top, each next one `step` further down.
void StackInList(engine::GameObject& row, engine::Vector2 size, float step);

// Art stretched over its rectangle (no sprite: a plain coloured area).
engine::Image* AddImage(engine::Engine& e, engine::GameObject* o, const std::string& sprite,
                        engine::Color color = engine::Color{1, 1, 1, 1}, bool takesHits = false);
// A picture that keeps its proportions inside its rectangle and takes no taps.
engine::Image* AddIcon(engine::Engine& e, engine::GameObject* o, const std::string& sprite);
// A plain bar that fills from the left with the image's fill amount.
engine::Image* AddFillBar(engine::Engine& e, engine::GameObject* o, engine::Color color, bool takesHits = false);

engine::Label* AddLabel(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, float fontSize, engine::Color color = kLightText);
// The label, its text set against its box's left edge.
engine::Label* LeftAligned(engine::Label* label);
// A label over the whole of its parent.
engine::Label* AddStretchedLabel(engine::Engine& e, const std::string& name, engine::GameObject* parent, float fontSize,
                                 engine::Color color = kLightText);
// Text over the world (the floating hit numbers): a warm white fill in a dark outline, readable on
// every backdrop and enemy. The label covers its parent.
inline constexpr engine::Color kWorldText{1.f, 0.96f, 0.78f, 1.f};
inline constexpr engine::TextOutline kWorldTextOutline{{0.16f, 0.09f, 0.04f, 1.f}, 6};
engine::Label* AddWorldLabel(engine::Engine& e, const std::string& name, engine::GameObject* parent, float fontSize);
// A label whose text is the translation of `key`, kept up to date with the language.
engine::Label* AddTranslatedLabel(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                                  const std::string& key, engine::Color color = kLightText);
// Stretched art that takes taps, pressed to run `onClick`.
engine::Button* AddButton(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& sprite,
                          std::function<void()> onClick);
// A text field on stretched art: a tap gives it the keyboard, and what is typed (at most
// `characterLimit` characters) shows as typed, from the top left, in a wrapping label inside the
// art, with the caret. While it is empty, the translation of `hintKey` stands in, dimmed.
engine::InputField* AddTextField(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                 engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                 const std::string& sprite, float fontSize, const std::string& hintKey,
                                 int characterLimit);

// A vertical scroll view of `size` that clips what it holds, dragged or moved with the mouse wheel
// anywhere over it. Its content is as wide as the view and `contentHeight` tall, top at the top.
struct ScrollView {
  engine::ScrollRect* scroll;
  engine::GameObject* content;
};
ScrollView AddScrollView(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, float contentHeight);

// What a button that one gem or an advertisement pays for costs: the advertisement icon, or one
// gem with its "1", one over the other at `position` of `face`, `height` tall (the screen shows one).
struct GemOrAdPrice {
  engine::GameObject* iconAd;
  engine::GameObject* iconSkip;
};
GemOrAdPrice AddGemOrAdPrice(engine::Engine& e, const std::string& namePrefix, engine::GameObject* face,
                             engine::Vector2 anchor, engine::Vector2 position, float height);

// What a popup's content (the root's children) does while its open and close animations play:
// nothing, or grow in from a little smaller and shrink back on the way out. The root, which holds
// the backdrop, stays the size of its parent.
enum class PopupPose { Still, Grow };

// Open (ends with "Shown") -> Idle; trigger "Close" -> Closing (ends with "Hide"). With an
// `openingEvent`, the open animation also sends it on its first frame.
std::shared_ptr<const engine::AnimatorController> PopupController(PopupPose pose);
std::shared_ptr<const engine::AnimatorController> PopupController(PopupPose pose, const std::string& openingEvent);
// Appear -> Idle; trigger "Close" -> Closing (ends with "Hide").
std::shared_ptr<const engine::AnimatorController> PanelController();

// Makes `root` the popup `Popup`: its animator plays the popup controller with `pose` (and
// `openingEvent`, when given), and the end of the close animation is relayed to it.
template <class Popup>
Popup* AddPopup(engine::GameObject* root, PopupPose pose, const std::string& openingEvent = "") {
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(openingEvent.empty() ? PopupController(pose) : PopupController(pose, openingEvent));
  auto* popup = root->AddComponent<Popup>();
  popup->_animator = animator;
  root->AddComponent<game::UIAnimationHelper>()->popup = popup;
  return popup;
}

// Deactivates its object when its animation sends "Hide" (the end of a panel's close animation).
class HideOnAnimationEnd : public engine::Component {
 protected:
  // engine::Component hook, once, the first time the object is active: listens for "Hide".
  void OnCreated() override;
};

}  // namespace scenes::widgets
