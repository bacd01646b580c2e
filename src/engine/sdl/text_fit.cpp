/*
 * Walks the objects of the root canvases, lays out their labels in output pixels and collects the
 * texts that fit badly or collide. Walk::Tree reports layout misfits as it goes and appends
 * letters, controls and pictures to one list in the order met. ReportTouches then compares the
 * entries of that list, so it must run once, after the last canvas: a later canvas can hide an
 * earlier one. Layout misfits therefore come first in the result, collisions after them.
 */
#include "engine/sdl/text_fit.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/widgets.hpp"

namespace engine::sdl {
namespace {

std::string PathOf(const GameObject& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// An object counts as within itself.
bool IsWithin(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// Output pixels, y down.
struct Area {
  float left = 0, top = 0, right = 0, bottom = 0;
  // Within gives right < left or bottom < top for areas that lie apart, so negative extents must
  // count as empty; the negation makes NaN count as empty too.
  bool Empty() const { return !(right - left > 0.f && bottom - top > 0.f); }
  Area Within(const Area& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  bool Holds(const Area& o) const { return left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom; }
  bool Near(const Area& o, float slack) const {
    return std::abs(left - o.left) <= slack && std::abs(top - o.top) <= slack && std::abs(right - o.right) <= slack &&
           std::abs(bottom - o.bottom) <= slack;
  }
};

// Letters closer than this (in output pixels) are not yet touching: glyph boxes are whole pixels.
constexpr float kTouchSlack = 0.5f;

// The overlap must exceed the slack both ways: letters that share 0.4 pixels across and 10 down do
// not touch.
bool Touch(const Area& a, const Area& b) {
  const Area both = a.Within(b);
  return both.right - both.left > kTouchSlack && both.bottom - both.top > kTouchSlack;
}

// The upright box around the mapped rectangle. All four corners are needed because the mapping may
// turn it or flip y; the inside-out start lets the first corner set each side.
Area AreaOf(const Affine& m, const Rect& r) {
  Area a{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (float x : {r.xMin(), r.xMax()})
    for (float y : {r.yMin(), r.yMax()}) {
      const Vector3 p = m.Apply({x, y, 0});
      a = {std::min(a.left, p.x), std::min(a.top, p.y), std::max(a.right, p.x), std::max(a.bottom, p.y)};
    }
  return a;
}

// A picture at least this opaque hides what it wholly covers.
constexpr float kCoverAlpha = 0.75f;

// Something on show, in drawing order.
struct Shown {
  enum class Kind { Text, Control, Cover, Veil };
  Kind kind;
  const GameObject* object;
  Area area;                  // the drawn letters of a text; the rectangle of the rest
  bool coversParent = false;  // a control as large as the object that holds it
  bool hidden = false;
};

// Holds references to the caller's measure and result list, which must outlive it. One Walk serves
// all canvases, so that `shown_` spans them.
class Walk {
 public:
  Walk(Engine& engine, float scale, GlyphMeasure& measure, std::vector<TextMisfit>& out)
      : measure_(measure), out_(out), screen_{0, 0, engine.screenSize.x * scale, engine.screenSize.y * scale} {}

  // `clip` is passed by value, so narrowing it for one object's children leaves its siblings
  // alone. An object without a rectangle shows and clips nothing itself, but its children are
  // still visited.
  void Tree(GameObject& o, const Affine& toScreen, std::optional<Area> clip) {
    if (!o.activeSelf()) return;
    if (o.transform().isRect()) {
      const Affine m = toScreen.Then(o.transform().localToWorld());
      const Area box = AreaOf(m, o.transform().rect());
      const Area seen = clip ? box.Within(*clip) : box;
      for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
          // The unclipped box decides whether this is a modal layer, whatever the picture's
          // opacity, since taking taps is what matters here.
          if (image->raycastTarget && box.Holds(screen_)) shown_.push_back({Shown::Kind::Veil, &o, seen});
          else if (!image->preserveAspect && image->type != Image::Type::Filled && image->color.a >= kCoverAlpha)
            shown_.push_back({Shown::Kind::Cover, &o, seen});
        } else if (const auto* label = dynamic_cast<const Label*>(c.get())) {
          if (!label->text().empty()) CheckLabel(*label, m, box, clip);
        } else if (dynamic_cast<const Selectable*>(c.get())) {
          Shown control{Shown::Kind::Control, &o, seen};
          // Compared before clipping and within one pixel, so that rounding or a scrolled view
          // does not change the answer. BelongsTo relies on it.
          if (const GameObject* parent = o.parent(); parent && parent->transform().isRect())
            control.coversParent = AreaOf(toScreen.Then(parent->transform().localToWorld()), parent->transform().rect())
                                       .Near(box, 1.f);
          shown_.push_back(control);
        }
      }
      // Masks and scroll views clip what lies under them to their view, as the window draws it.
      const GameObject* view = nullptr;
      if (auto* mask = o.GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) view = &o;
      // When an object has both, the scroll view's area replaces the mask's. The object's own
      // components were handled above, so they keep the outer clip.
      if (auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) view = &scroll->view();
      if (view) {
        const Area inner = AreaOf(toScreen.Then(view->transform().localToWorld()), view->transform().rect());
        clip = clip ? inner.Within(*clip) : inner;
        // Nothing below can be seen, so labels there are not checked for fit either.
        if (clip->Empty()) return;
      }
    }
    for (size_t i = 0; i < o.childCount(); ++i) Tree(*o.child(i), toScreen, clip);
  }

  // What lies under the last modal layer, or wholly under a later picture, is out of sight; among
  // the rest, letters must keep off other letters and off the buttons they are not part of.
  void ReportTouches() {
    size_t first = 0;
    // Starting after the last modal layer still keeps what that layer's own object and children
    // add, as they come later in the list.
    for (size_t i = 0; i < shown_.size(); ++i)
      if (shown_[i].kind == Shown::Kind::Veil) first = i + 1;
    for (size_t i = first; i < shown_.size(); ++i) {
      Shown& s = shown_[i];
      if (s.area.Empty()) s.hidden = true;
      // Only a single later picture that holds the whole area hides it; two that cover half each
      // do not.
      for (size_t j = i + 1; j < shown_.size() && !s.hidden; ++j)
        if (shown_[j].kind == Shown::Kind::Cover && shown_[j].area.Holds(s.area)) s.hidden = true;
    }
    for (size_t i = first; i < shown_.size(); ++i) {
      const Shown& text = shown_[i];
      if (text.kind != Shown::Kind::Text || text.hidden) continue;
      for (size_t j = first; j < shown_.size(); ++j) {
        const Shown& other = shown_[j];
        if (j == i || other.hidden || !Touch(text.area, other.area)) continue;
        // Two texts meet twice in these loops, so only the pair with the later one as `other`
        // counts. A control meets each text once and counts whether drawn before or after it.
        const bool touches = other.kind == Shown::Kind::Text ? j > i : other.kind == Shown::Kind::Control && !BelongsTo(text, other);
        if (touches)
          out_.push_back({PathOf(*text.object), Text(*text.object), TextMisfit::Problem::Touches, PathOf(*other.object)});
        else if (other.kind == Shown::Kind::Cover && j > i && !other.object->GetComponent<Selectable>())  // a button's art: its touch counts
          out_.push_back({PathOf(*text.object), Text(*text.object), TextMisfit::Problem::PartlyCovered, PathOf(*other.object)});
      }
    }
  }

 private:
  static bool BelongsTo(const Shown& text, const Shown& control) {
    if (IsWithin(*text.object, *control.object) || IsWithin(*control.object, *text.object)) return true;
    // A button that fills its panel owns the panel's other labels too, though they are its
    // siblings and not its children.
    return control.coversParent && control.object->parent() && IsWithin(*text.object, *control.object->parent());
  }

  static std::string Text(const GameObject& o) {
    const Label* label = o.GetComponent<Label>();
    return label ? label->text() : std::string();
  }

  // Reports at most one layout misfit for a label, then records where its letters land for
  // ReportTouches. `m` maps the label's units to output pixels; `box` is already in those pixels.
  void CheckLabel(const Label& label, const Affine& m, const Area& box, const std::optional<Area>& clip) {
    const float width = box.right - box.left, height = box.bottom - box.top;
    if (!(width > 0 && height > 0)) return;  // tucked away
    // Fits reads only maxWidth from the style, so the other fields can keep their defaults.
    TextStyle style;
    style.maxWidth = width;
    // The scale turns label units into output pixels: a font size of 20 at 1.5 is laid out at 30
    // pixels.
    const TextBlock block = LayoutLabel(label, label.text(), width, height, std::hypot(m.a, m.c), measure_);
    const GameObject& o = label.gameObject();
    if (!Fits(block, style, height)) {
      // A broken word or tie is named first, as it is the more precise cause; running past the box
      // is what remains.
      const auto problem = block.brokeWord  ? TextMisfit::Problem::CutsWord
                           : block.brokeTie ? TextMisfit::Problem::BreaksTie
                                            : TextMisfit::Problem::RunsPast;
      out_.push_back({PathOf(o), label.text(), problem, ""});
    } else if (block.loneWord) {
      out_.push_back({PathOf(o), label.text(), TextMisfit::Problem::LeavesWordAlone, ""});
    }
    // A nearly invisible label is still checked for fit above, but cannot collide with anything.
    if (label.color.a < 0.05f || block.glyphs.empty()) return;
    // This is above the box when the text is too tall: a block of 60 centred in a box of 40 starts
    // 10 pixels higher than the box.
    const float top = box.top + BlockTop(label.verticalAlignment, height, block.height);
    Area ink{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const PlacedGlyph& g : block.glyphs) {
      // The ink's sides are offsets from the glyph's pen position and baseline, so the union is of
      // drawn letters, not of line boxes.
      const GlyphMeasure::Ink i = measure_.InkOf(g.code, g.pixels, g.bold);
      const float x = box.left + g.x, y = top + g.baseline;
      ink = {std::min(ink.left, x + i.left), std::min(ink.top, y + i.top), std::max(ink.right, x + i.right),
             std::max(ink.bottom, y + i.bottom)};
    }
    shown_.push_back({Shown::Kind::Text, &o, clip ? ink.Within(*clip) : ink});
  }

  GlyphMeasure& measure_;
  std::vector<TextMisfit>& out_;
  Area screen_;
  std::vector<Shown> shown_;
};

}  // namespace

std::string Describe(const TextMisfit& m) {
  switch (m.problem) {
    case TextMisfit::Problem::RunsPast: return "runs past its box";
    case TextMisfit::Problem::CutsWord: return "cuts a word";
    case TextMisfit::Problem::BreaksTie: return "parts a number from its unit or a sign from its word";
    case TextMisfit::Problem::LeavesWordAlone: return "leaves a word alone on its last line";
    case TextMisfit::Problem::Touches: return "touches " + m.other;
    case TextMisfit::Problem::PartlyCovered: break;
  }
  return "lies partly under " + m.other;
}

// Relies on the canvases coming in drawing order, since a later entry is taken to lie in front.
std::vector<TextMisfit> FindTextMisfits(Engine& engine, float outputScale, GlyphMeasure& measure) {
  std::vector<TextMisfit> out;
  Walk walk(engine, outputScale, measure, out);
  for (Canvas* canvas : engine.canvases()) {
    GameObject& root = canvas->gameObject();
    if (!canvas->isActiveAndEnabled()) continue;
    if (root.parent() && root.parent()->GetComponentInParent<Canvas>()) continue;  // checked with its root
    const Rect r = root.transform().rect();
    // A root without extent would divide by zero below.
    if (r.width == 0 || r.height == 0) continue;
    // Root-local units to output pixels, y down from the screen's top, as the window draws them.
    const float kx = engine.screenSize.x / r.width * outputScale, ky = engine.screenSize.y / r.height * outputScale;
    // Moves the root's left edge to 0 and flips y. With a root from y -480 to 480, a screen 1920
    // high and an output scale of 1, ky is 2: the bottom maps to 960 + 1920 - 960 = 1920 and the
    // top to 0.
    const Affine toScreen{kx, 0, 0, -ky, -r.x * kx, engine.screenSize.y * outputScale + r.y * ky, 1, 0};
    // Tree works from world positions, so the mapping first brings them back into the root's own
    // units.
    walk.Tree(root, toScreen.Then(root.transform().worldToLocal()), std::nullopt);
  }
  walk.ReportTouches();
  return out;
}

}  // namespace engine::sdl
