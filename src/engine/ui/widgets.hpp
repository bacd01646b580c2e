#pragma once
// The interface canvas and its widgets. Here a widget is state plus a hit-test rectangle (its
// object's rect transform); the window backend draws them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/sprite.hpp"

namespace engine {

namespace detail {
// Runs one listener at the engine's callback boundary: a failure is logged and the next listener
// still runs.
void InvokeListener(const std::function<void()>& call);
}  // namespace detail

// Listeners bound to a widget in the scene (button clicks, toggle and dropdown changes).
template <class... Args>
class WidgetEvent {
 public:
  void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may add or remove listeners
    for (auto& f : copy) detail::InvokeListener([&] { f(args...); });
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

// Marks the top object of an interface layer. Layers draw and take hits by `sortingOrder`.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

// Anything drawn on the canvas. `raycastTarget` makes it take pointer hits.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: start
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; NaN reads as 0.
  void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }

 private:
  float fillAmount_ = 1;
};

// A line drawn around every glyph, `width` canvas pixels wide (0: none).
struct TextOutline {
  Color color{0, 0, 0, 1};
  float width = 0;
};

// A rich-text label: the text is kept exactly as given, tags included.
class Label : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };
  Label() { raycastTarget = false; }
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // The shown text: without its tags, unless they are shown as written.
  std::string GetParsedText() const;

  float fontSize = 48;
  Align alignment = Align::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool wrap = true;
  // Off for a text that must read as written, such as what a player typed: its tags are shown
  // as characters and style nothing.
  bool richText = true;
  std::string font = "DejaVuSans";       // font asset name
  std::string material = "DejaVuSans";   // material name, swapped per language
  TextOutline outline;  // keeps text readable over busy pictures; fades with the text
  // Best fit: a text too big for the box shrinks, no further than the floor, before a word is cut.
  // On for every label: translated and counted texts have no length known when the box is laid out.
  bool autoSize = true;
  float fontSizeMin = 0;  // the floor; 0 takes kAutoSizeFloor of fontSize
  static constexpr float kAutoSizeFloor = 0.6f;
  float minFontSize() const { return fontSizeMin > 0 ? std::min(fontSizeMin, fontSize) : fontSize * kAutoSizeFloor; }

 private:
  std::string text_;
};

// Base of the widgets a pointer can press.
class Selectable : public Component {
 public:
  bool interactable = true;
};

// Gates the presses of every widget under its object at once. While it is not interactable the
// widgets take no press, yet their rectangles still catch the pointer, so nothing below gets it.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
};

class Button : public Selectable {
 public:
  WidgetEvent<> onClick;
  // Called by the event system on a click; does nothing while not interactable.
  void Press();
};

class Toggle : public Selectable {
 public:
  WidgetEvent<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);                        // notifies when it changes
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void Press() {
    if (interactable) SetIsOn(!isOn_);
  }

 private:
  bool isOn_ = false;
};

class Dropdown : public Selectable {
 public:
  WidgetEvent<int> onValueChanged;
  const std::vector<std::string>& options() const { return options_; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  int value() const { return value_; }
  void SetValue(int v);                   // clamped to the options; notifies when it changes
  void SetValueWithoutNotify(int v);
  void RefreshShownValue() {}
  std::string captionText() const;
  bool expanded = false;                  // the option list is open
  void Press() {
    if (interactable) expanded = !expanded;
  }

 private:
  std::vector<std::string> options_;
  int value_ = 0;
};

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  float value() const { return value_; }
  void SetValue(float v);  // kept in [minValue, maxValue]; NaN reads as minValue

 private:
  float value_ = 0;
};

// Clips its children's hits (and drawing) to its own rectangle.
class Mask : public Component {};

class ScrollRect : public Component {
 public:
  Ref<GameObject> content;
  Ref<GameObject> viewport;  // null: the scroll view's own rectangle is the view
  bool vertical = true;
  bool horizontal = false;

  GameObject& view() const { return viewport ? *viewport : gameObject(); }
  // 0 is the bottom of the content, 1 its top. Reading with content no taller than the view gives 0.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  // Moves the content by a drag or wheel distance in view units, kept inside its range.
  void ScrollBy(float dy);
};

class InputField : public Selectable {
 public:
  WidgetEvent<const std::string&> onValueChanged;
  WidgetEvent<const std::string&> onEndEdit;
  int characterLimit = 0;  // 0: none
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  void Insert(const std::string& utf8);
  void Backspace();
  bool focused = false;
  Ref<Label> textComponent;  // where the window shows the text, when set

 private:
  std::string text_;
};

}  // namespace engine
