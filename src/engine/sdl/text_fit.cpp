/*
 * Visits the engine's canvases and, from the root of a canvas tree, recurses through the active
 * objects. A visible label is mapped into the root canvas's space, scaled to output pixels and
 * laid out again through LayoutLabel, and Fits then decides whether it is reported. Parents are
 * reported before their children.
 */
#include "engine/sdl/text_fit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets.hpp"

namespace engine::sdl {
namespace {

std::string PathOf(const GameObject& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

void CheckTree(GameObject& o, const Affine& rootFromWorld, float outputScale, GlyphMeasure& measure,
               std::vector<TextMisfit>& out) {
  // An inactive object hides its whole subtree. A label that is disabled or empty skips only
  // itself, and its children are still visited.
  if (!o.activeSelf()) return;
  const Label* label = o.GetComponent<Label>();
  if (label && label->isActiveAndEnabled() && !label->text().empty() && o.transform().isRect()) {
    // The rectangle in screen pixels: the bounds of its corners, as the window draws it.
    const Affine m = rootFromWorld.Then(o.transform().localToWorld());
    const Rect r = o.transform().rect();
    float left = INFINITY, right = -INFINITY, low = INFINITY, high = -INFINITY;
    for (float x : {r.xMin(), r.xMax()})
      for (float y : {r.yMin(), r.yMax()}) {
        const Vector3 p = m.Apply({x, y, 0});
        left = std::min(left, p.x), right = std::max(right, p.x);
        low = std::min(low, p.y), high = std::max(high, p.y);
      }
    const float pixelsPerUnit = std::hypot(m.a, m.c) * outputScale;
    const float width = (right - left) * outputScale, height = (high - low) * outputScale;
    // Fits reads only maxWidth from this style; LayoutLabel builds its own from the label.
    TextStyle style;
    style.maxWidth = width;
    const TextBlock block = LayoutLabel(*label, label->text(), width, height, pixelsPerUnit, measure);
    if (!Fits(block, style, height)) out.push_back({PathOf(o), label->text(), block.brokeWord});
  }
  for (size_t i = 0; i < o.childCount(); ++i) CheckTree(*o.child(i), rootFromWorld, outputScale, measure, out);
}

}  // namespace

std::vector<TextMisfit> FindTextMisfits(Engine& engine, float outputScale, GlyphMeasure& measure) {
  std::vector<TextMisfit> out;
  for (Canvas* canvas : engine.canvases()) {
    GameObject& root = canvas->gameObject();
    if (!canvas->isActiveAndEnabled()) continue;
    if (root.parent() && root.parent()->GetComponentInParent<Canvas>()) continue;  // checked with its root
    const Rect r = root.transform().rect();
    // The width divides below: a screen 1920 wide over a root 960 wide at outputScale 1.5 gives 3
    // output pixels per root unit.
    if (r.width == 0 || r.height == 0) continue;
    // The root's rectangle spans the screen.
    CheckTree(root, root.transform().worldToLocal(), engine.screenSize.x / r.width * outputScale, measure, out);
  }
  return out;
}

}  // namespace engine::sdl
