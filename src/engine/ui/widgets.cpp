/*
 * Holds the state changes of the widgets: values are brought into range and stored first, and
 * listeners are told only if the stored value really changed. Scrolling measures the content in
 * the view's local space, turns the wanted position into a shift and applies it to the content's
 * local position. Typing and deleting in an input field both go through SetText, so the length
 * limit, the shown label and the notification are handled in one place.
 */
#include "engine/ui/widgets.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/text.hpp"

namespace engine {

void detail::InvokeListener(const std::function<void()>& call) { Engine::SafeCall("widget listener", call); }

void Canvas::OnEnabled() { Engine::current().RegisterCanvas(this); }
void Canvas::OnDisabled() { Engine::current().UnregisterCanvas(this); }

std::string Label::GetParsedText() const { return richText ? StripRichText(text_) : text_; }

void Button::Press() {
  if (interactable) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  options_.insert(options_.end(), texts.begin(), texts.end());
}

void Dropdown::SetValueWithoutNotify(int v) {
  // The empty case is split off because std::clamp with an upper bound of -1 would be undefined.
  // With three options, 7 becomes 2 and -1 becomes 0.
  value_ = options_.empty() ? 0 : std::clamp(v, 0, int(options_.size()) - 1);
}

void Dropdown::SetValue(int v) {
  const int before = value_;
  SetValueWithoutNotify(v);
  expanded = false;
  // Compared after clamping: with three options and value 2, asking for 9 notifies no one.
  if (value_ != before) onValueChanged.Invoke(value_);
}

std::string Dropdown::captionText() const {
  return (value_ >= 0 && value_ < int(options_.size())) ? options_[size_t(value_)] : std::string();
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) v = minValue;  // a NaN would pass the clamp
  // The inner max keeps the bounds in order, as std::clamp requires; a maxValue below minValue
  // yields minValue.
  value_ = std::clamp(v, minValue, std::max(minValue, maxValue));
}

namespace {

// The content's vertical extent in the view's local space, and the view's own rectangle.
struct ScrollGeometry {
  Rect view;
  float contentMin = 0, contentMax = 0;
  float hidden() const { return (contentMax - contentMin) - view.height; }
};

ScrollGeometry Measure(const ScrollRect& s) {
  ScrollGeometry g;
  const Transform& view = s.view().transform();
  g.view = view.rect();
  if (!s.content) return g;
  Vector3 corners[4];
  s.content->transform().GetWorldCorners(corners);
  g.contentMin = g.contentMax = view.InverseTransformPoint(corners[0]).y;
  // All four corners are needed, since in a rotated or flipped content the first need not be the
  // lowest.
  for (auto& c : corners) {
    const float y = view.InverseTransformPoint(c).y;
    g.contentMin = std::min(g.contentMin, y);
    g.contentMax = std::max(g.contentMax, y);
  }
  return g;
}

}  // namespace

float ScrollRect::verticalNormalizedPosition() const {
  const ScrollGeometry g = Measure(*this);
  if (g.hidden() <= 0) return 0;
  // For a view from -100 with height 200 and content 500 tall, 300 is hidden: a content bottom at
  // -400 gives 1, at -100 gives 0.
  return (g.view.yMin() - g.contentMin) / g.hidden();
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  if (!content) return;
  v = Clamp01(v);
  const ScrollGeometry g = Measure(*this);
  if (g.hidden() <= 0) return;
  const float wantedMin = g.view.yMin() - g.hidden() * v;
  // Move the content by the difference, expressed in the content parent's space.
  const Transform& viewT = view().transform();
  Transform& ct = content->transform();
  const Vector3 fromW = viewT.TransformPoint({0, g.contentMin, 0});
  const Vector3 toW = viewT.TransformPoint({0, wantedMin, 0});
  const Transform* parent = ct.parent();
  // Both points go through the same maps, so only their difference counts and the content's pivot
  // and anchors drop out.
  const Vector3 from = parent ? parent->InverseTransformPoint(fromW) : fromW;
  const Vector3 to = parent ? parent->InverseTransformPoint(toW) : toW;
  const Vector3 lp = ct.localPosition();
  ct.SetLocalPosition({lp.x + (to.x - from.x), lp.y + (to.y - from.y), lp.z});
}

void ScrollRect::ScrollBy(float dy) {
  const ScrollGeometry g = Measure(*this);
  if (g.hidden() <= 0) return;
  // A positive distance moves the content up and so lowers the position: 30 with 300 hidden takes
  // off 0.1. The setter clamps at both ends.
  SetVerticalNormalizedPosition(verticalNormalizedPosition() - dy / g.hidden());
}

void InputField::SetText(std::string t) {
  if (characterLimit > 0) {
    // Cut at a character boundary.
    size_t chars = 0, i = 0;
    for (; i < t.size(); ++i) {
      // Counts only bytes that start a UTF-8 character: limit 2 on "aéb" stops at the b and keeps
      // three bytes.
      if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
        if (chars == size_t(characterLimit)) break;
        ++chars;
      }
    }
    t.resize(i);
  }
  // Compared after the cut, so typing into a full field notifies no one.
  if (t == text_) return;
  text_ = std::move(t);
  if (textComponent) textComponent->SetText(text_);
  onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::string& utf8) { SetText(text_ + utf8); }

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the start of the last character, so "aé" loses two bytes
  // and no broken character remains.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  SetText(text_.substr(0, i));
}

}  // namespace engine
