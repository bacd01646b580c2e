#include "engine/sdl/frame_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/text.hpp"

namespace engine::sdl {
namespace {

constexpr Color kBackdrop{0.11f, 0.13f, 0.18f, 1};
constexpr Color kPlaceholderFill{0.58f, 0.36f, 0.66f, 0.9f};
constexpr Color kPlaceholderInk{1, 1, 1, 0.95f};
constexpr Color kSwitchOn{0.30f, 0.78f, 0.40f, 1};
constexpr Color kSwitchOff{0.55f, 0.57f, 0.62f, 1};
constexpr Color kListBack{0.96f, 0.96f, 0.97f, 1};
constexpr Color kListChosen{0.78f, 0.86f, 1.0f, 1};
constexpr Color kListInk{0.12f, 0.12f, 0.14f, 1};
constexpr Color kFieldInk{0.1f, 0.1f, 0.12f, 1};
constexpr int kMaxListRows = 256;

Uint8 Channel(float v) { return Uint8(std::lround(Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
uint32_t Packed(SDL_Color c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }
constexpr Color kWhite{1, 1, 1, 1};

// The looks of a pressable widget's own picture.
Color TintFor(const GameObject& o, const Component* pressed) {
  const Selectable* s = o.GetComponent<Selectable>();
  if (!s) return {1, 1, 1, 1};
  if (!s->interactable) return {0.62f, 0.62f, 0.62f, 0.6f};
  if (s == pressed) return {0.75f, 0.75f, 0.75f, 1};
  return {1, 1, 1, 1};
}

bool HasChildPicture(const GameObject& o) {
  for (size_t i = 0; i < o.childCount(); ++i)
    if (o.child(i)->GetComponentInChildren<Image>()) return true;
  return false;
}

struct Box {
  float left, top, width, height;
};

// The screen box of a rectangle (its corners' bounds) and the pixels per local unit.
Box ScreenBox(const Affine& m, const Rect& r) {
  const Vector3 pts[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                          m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
  float l = pts[0].x, t = pts[0].y, rr = pts[0].x, b = pts[0].y;
  for (const auto& p : pts) {
    l = std::min(l, p.x), rr = std::max(rr, p.x);
    t = std::min(t, p.y), b = std::max(b, p.y);
  }
  return {l, t, rr - l, b - t};
}

float PixelsPerUnit(const Affine& m) { return std::hypot(m.a, m.c); }

// How far a mapping may lean, in output pixels across a rectangle, and still count as upright:
// below a pixel the copy and the leaning triangles cover the same pixels.
constexpr float kUprightSlack = 1.f;

bool NearlyUpright(const Affine& m, const Rect& r) {
  return std::abs(m.b) * std::abs(r.height) <= kUprightSlack && std::abs(m.c) * std::abs(r.width) <= kUprightSlack;
}

// The size in output pixels of a rectangle's picture, however it is turned.
std::pair<int, int> ShownSize(const Affine& m, const Rect& r) {
  return {int(std::lround(std::hypot(m.a, m.c) * std::abs(r.width))), int(std::lround(std::hypot(m.b, m.d) * std::abs(r.height)))};
}

// A fill or a whole picture that is one straight part of its rectangle: its corners.
bool OnePart(const std::vector<UnitPoint>& unit, UnitPoint& from, UnitPoint& to) {
  if (unit.size() != 6) return false;
  from = {1, 1}, to = {0, 0};
  for (const UnitPoint& p : unit) {
    from = {std::min(from.u, p.u), std::min(from.v, p.v)};
    to = {std::max(to.u, p.u), std::max(to.v, p.v)};
  }
  return true;
}

std::vector<Vector2> Ellipse(Vector2 centre, float rx, float ry, int points = 24) {
  std::vector<Vector2> out;
  for (int i = 0; i < points; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * float(i) / float(points);
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return out;
}

// A rounded bar: two half circles joined.
std::vector<Vector2> Pill(float x0, float x1, float yc, float radius) {
  std::vector<Vector2> out;
  constexpr int kHalf = 12;
  for (int i = 0; i <= kHalf; ++i) {
    const float a = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * float(i) / kHalf;
    out.push_back({x1 - radius + radius * std::cos(a), yc + radius * std::sin(a)});
  }
  for (int i = 0; i <= kHalf; ++i) {
    const float a = std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * float(i) / kHalf;
    out.push_back({x0 + radius + radius * std::cos(a), yc + radius * std::sin(a)});
  }
  return out;
}

// The pictures kept, in windows' worth of pixels.
constexpr float kBudgetWindows = 5;

std::string LastPart(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (last.size() > 40) last.resize(40);
  return last.empty() ? std::string("?") : last;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::filesystem::path fontFolder, TextureCache::Loading loading)
    : renderer_(renderer), textures_(renderer, loading), text_(renderer, std::move(fontFolder)) {}

void FrameRenderer::Draw(Engine& engine, const Component* pressed) {
  engine_ = &engine;
  pressed_ = pressed;
  time_ = engine.clock().unscaledTime();
  // Draw in output pixels; the logical size comes back at the end for the pointer's mapping.
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalWidth, &logicalHeight);
  if (logicalWidth > 0 && logicalHeight > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
  const float logicalW = logicalWidth > 0 ? float(logicalWidth) : float(outputWidth_);
  const float logicalH = logicalHeight > 0 ? float(logicalHeight) : float(outputHeight_);
  viewScale_ = std::min(float(outputWidth_) / logicalW, float(outputHeight_) / logicalH);
  viewLeft_ = std::floor((float(outputWidth_) - logicalW * viewScale_) / 2);
  viewTop_ = std::floor((float(outputHeight_) - logicalH * viewScale_) / 2);
  screenToOutputX_ = logicalW / engine.screenSize.x * viewScale_;
  screenToOutputY_ = logicalH / engine.screenSize.y * viewScale_;
  // With a veil over the window that has held, what lies under it is drawn darkened instead; if
  // the veil is not where it was (a popup closed), the frame is drawn again the plain way.
  const bool folded = veil_.held();
  if (!DrawScene(engine, folded) && folded) {
    veil_ = {};
    DrawScene(engine, false);
  }
  veil_.Saw(frameVeil_);
  if (logicalWidth > 0 && logicalHeight > 0) SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
  // Enough for a screen, the darkened copies under its veil and the screen before it.
  textures_.SetBudget(size_t(kBudgetWindows * float(outputWidth_) * float(outputHeight_)) * 4);
  textures_.EndFrame();
}

void FrameRenderer::Veil::Saw(const Seen& seen) {
  if (seen.ordinal != last.ordinal || seen.alpha != last.alpha) {
    last = seen;
    frames = 0;
  }
  ++frames;
}

bool FrameRenderer::DrawScene(Engine& engine, bool folded) {
  openDropdowns_.clear();
  caret_ = {};
  veilsSeen_ = 0;
  frameVeil_ = {};
  folding_ = folded ? veil_.last : Veil::Seen{};
  shade_ = folded ? float(255 - folding_.alpha) / 255 : 1;
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;

  DrawWorld(engine);

  const float sx = screenToOutputX_, sy = screenToOutputY_;
  for (Canvas* canvas : engine.canvases()) {
    GameObject& root = canvas->gameObject();
    if (!canvas->isActiveAndEnabled()) continue;
    if (root.parent() && root.parent()->GetComponentInParent<Canvas>()) continue;  // drawn with its root
    const Rect r = root.transform().rect();
    if (r.width == 0 || r.height == 0) continue;
    // Root-local interface units to output pixels, y flipped: the screen's origin is its lower-left.
    const float kx = engine.screenSize.x / r.width * sx, ky = engine.screenSize.y / r.height * sy;
    const Affine toScreen{kx, 0, 0, -ky, viewLeft_ - r.x * kx, viewTop_ + engine.screenSize.y * sy + r.y * ky, 1, 0};
    DrawCanvasTree(root, toScreen.Then(root.transform().worldToLocal()), {});
  }

  SDL_RenderSetClipRect(renderer_, nullptr);
  for (auto& [dropdown, m] : openDropdowns_) DrawOpenDropdown(*dropdown, m, dropdown->transform().rect());
  if (caret_.shown && std::fmod(time_, 1.0) < 0.55) {
    const SDL_Color c = ToSdl(caret_.color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect bar{caret_.x + 2, caret_.top, std::max(2.f, caret_.height * 0.06f), caret_.height};
    SDL_RenderFillRectF(renderer_, &bar);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Folded, the veil must have come by (and put the shade back).
  return !folded || shade_ == 1;
}

bool FrameRenderer::TakeVeil(const Image& image, const Affine& m, const Rect& r, Color color) {
  const SDL_Color c = ToSdl(color);
  if (image.sprite || image.type == Image::Type::Filled || clipOn_ || c.r || c.g || c.b || c.a == 0 || c.a == 255 ||
      !NearlyUpright(m, r))
    return false;
  const Box b = ScreenBox(m, r);
  if (b.left > 0 || b.top > 0 || b.left + b.width < float(outputWidth_) || b.top + b.height < float(outputHeight_))
    return false;
  frameVeil_ = {veilsSeen_++, c.a};
  if (shade_ == 1 || frameVeil_.ordinal != folding_.ordinal) return false;
  // The veil the shade stands for: everything after it is drawn as it is. A veil of another
  // alpha leaves the shade on, and so the frame is drawn again.
  if (c.a != folding_.alpha) return false;
  shade_ = 1;
  return true;
}

Color FrameRenderer::Shade(Color c) const { return {c.r * shade_, c.g * shade_, c.b * shade_, c.a}; }

void FrameRenderer::DrawWorld(Engine& engine) {
  std::vector<SpriteRenderer*> sprites;
  auto collect = [&](auto& self, GameObject& o) -> void {
    if (!o.activeInHierarchy() || o.GetComponent<Canvas>()) return;
    for (auto& c : o.components())
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && s->isActiveAndEnabled() && s->sprite) sprites.push_back(s);
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  for (GameObject* root : engine.roots()) collect(collect, *root);
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });

  const float sx = screenToOutputX_, sy = screenToOutputY_;
  const float k = engine.pixelsPerUnit;
  // World units to output pixels: the camera's position at the screen's centre.
  const Affine toScreen{k * sx, 0, 0, -k * sy, viewLeft_ + (engine.screenSize.x / 2 - engine.cameraPosition.x * k) * sx,
                        viewTop_ + (engine.screenSize.y / 2 + engine.cameraPosition.y * k) * sy, 1, 0};
  bool cleared = false;
  for (SpriteRenderer* s : sprites) {
    if (Channel(s->color.a) == 0) continue;
    const Affine m = toScreen.Then(s->transform().localToWorld());
    const Rect r{-s->size.x / 2, -s->size.y / 2, s->size.x, s->size.y};
    if (!OnScreen(m, r)) continue;
    const Color color = Shade(s->color);
    // The first picture, a backdrop, leaves only what it does not cover of the clear to be seen.
    if (!cleared) ClearAround(OpaqueCopy(*s->sprite, r, m, color));
    cleared = true;
    if (!DrawPicture(*s->sprite, r, m, color, {0, 0}, {1, 1}, s->flipX)) DrawPlaceholder(s->sprite->name, m, r);
  }
  if (!cleared) ClearAround({});
}

void FrameRenderer::ClearAround(const SDL_Rect& covered) {
  const SDL_Color back = ToSdl(Shade(kBackdrop));
  SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, back.a);
  if (covered.w <= 0 || covered.h <= 0) {
    SDL_RenderClear(renderer_);
    return;
  }
  // The bands above and below the covered part, then those beside it.
  const int top = std::clamp(covered.y, 0, outputHeight_), bottom = std::clamp(covered.y + covered.h, 0, outputHeight_);
  const int left = std::clamp(covered.x, 0, outputWidth_), right = std::clamp(covered.x + covered.w, 0, outputWidth_);
  const SDL_Rect bands[4] = {{0, 0, outputWidth_, top},
                             {0, bottom, outputWidth_, outputHeight_ - bottom},
                             {0, top, left, bottom - top},
                             {right, top, outputWidth_ - right, bottom - top}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Rect FrameRenderer::OpaqueCopy(const SpriteAsset& sprite, const Rect& r, const Affine& m, Color color) {
  if (Channel(color.a) != 255 || !NearlyUpright(m, r)) return {};
  const auto [width, height] = ShownSize(m, r);
  const TextureCache::Picture picture = textures_.AtSize(sprite, width, height, Packed(ToSdl(color)));
  if (!picture.texture || !picture.opaque || picture.width != width || picture.height != height) return {};
  // On whole pixels, as DrawPicture lands the copy.
  const Box b = ScreenBox(m, r);
  return {int(std::lround(b.left)), int(std::lround(b.top)), width, height};
}

void FrameRenderer::DrawCanvasTree(GameObject& o, const Affine& canvasToScreen, Clip clip) {
  if (!o.activeSelf()) return;
  if (o.transform().isRect()) {
    const Affine m = canvasToScreen.Then(o.transform().localToWorld());
    const Rect r = o.transform().rect();
    SetClip(clip);
    const Color tint = TintFor(o, pressed_);
    for (auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(c.get())) {
        DrawImage(*image, m, r, tint);
      } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
        DrawLabel(*label, m, r, label->text());
      } else if (auto* toggle = dynamic_cast<const Toggle*>(c.get())) {
        DrawToggle(*toggle, m, r);
      } else if (auto* dropdown = dynamic_cast<const Dropdown*>(c.get())) {
        DrawDropdown(*dropdown, m, r);
      } else if (auto* field = dynamic_cast<const InputField*>(c.get())) {
        DrawInputField(*field, m, r);
      }
    }
    // Masks and scroll views clip what lies under them to their view.
    const GameObject* view = nullptr;
    if (auto* mask = o.GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) view = &o;
    if (auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) view = &scroll->view();
    if (view) {
      const Box b = ScreenBox(canvasToScreen.Then(view->transform().localToWorld()), view->transform().rect());
      Clip inner{true, b.left, b.top, b.left + b.width, b.top + b.height};
      if (clip.on) {
        inner.left = std::max(inner.left, clip.left), inner.top = std::max(inner.top, clip.top);
        inner.right = std::min(inner.right, clip.right), inner.bottom = std::min(inner.bottom, clip.bottom);
      }
      if (inner.right - inner.left < 1 || inner.bottom - inner.top < 1) return;  // nothing under it shows
      clip = inner;
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) DrawCanvasTree(*o.child(i), canvasToScreen, clip);
}

void FrameRenderer::SetClip(const Clip& clip) {
  clipOn_ = clip.on;
  clip_ = clip;
  if (!clip.on) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{int(std::floor(clip.left)), int(std::floor(clip.top)), int(std::ceil(clip.right - clip.left)),
                   int(std::ceil(clip.bottom - clip.top))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void FrameRenderer::DrawTriangles(const std::vector<UnitPoint>& unit, const Rect& r, const Affine& m,
                                  SDL_Texture* texture, Color color, bool flipX) {
  if (unit.empty()) return;
  if (texture) {
    // The vertices carry the colour; a copy of the same picture may have left its own.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  std::vector<SDL_Vertex> v;
  v.reserve(unit.size());
  const SDL_Color c = ToSdl(color);
  for (const UnitPoint& p : unit) {
    const Vector3 at = m.Apply({r.x + p.u * r.width, r.y + p.v * r.height, 0});
    v.push_back({{at.x, at.y}, c, {flipX ? 1 - p.u : p.u, 1 - p.v}});
  }
  SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()), nullptr, 0);
}

bool FrameRenderer::OnScreen(const Affine& m, const Rect& r) const {
  const Box b = ScreenBox(m, r);
  return b.left < float(outputWidth_) && b.top < float(outputHeight_) && b.left + b.width > 0 && b.top + b.height > 0;
}

bool FrameRenderer::DrawPicture(const SpriteAsset& sprite, const Rect& r, const Affine& m, Color color, UnitPoint from,
                                UnitPoint to, bool flipX) {
  // The whole picture's size on screen, whatever part of it shows.
  const auto [wholeWidth, wholeHeight] = ShownSize(m, r);
  if (wholeWidth <= 0 || wholeHeight <= 0) return true;
  // A picture with its colour in its pixels is copied untinted.
  const uint32_t tint = Packed(ToSdl(color));
  if (!NearlyUpright(m, r)) {
    // Bent, it samples the picture at the size it is shown: no coarser than a copy would be.
    const TextureCache::Picture shown = textures_.AtSize(sprite, wholeWidth, wholeHeight, tint);
    if (shown.missing) return false;
    if (!shown.texture) return true;  // still loading
    const Color mod = shown.tinted ? kWhite : color;
    if (from.u == 0 && from.v == 0 && to.u == 1 && to.v == 1 && CopyTurned(shown, r, m, mod, flipX)) return true;
    const std::vector<UnitPoint> unit{{from.u, from.v}, {to.u, from.v}, {to.u, to.v}, {from.u, from.v}, {to.u, to.v}, {from.u, to.v}};
    DrawTriangles(unit, r, m, shown.texture, mod, flipX);
    return true;
  }
  const bool whole = from.u == 0 && from.v == 0 && to.u == 1 && to.v == 1;
  if (whole && !flipX && m.a > 0 && m.d < 0 && textures_.StripCount(sprite) > 1) return DrawStrips(sprite, r, m, color);
  const TextureCache::Picture picture = textures_.AtSize(sprite, wholeWidth, wholeHeight, tint);
  if (picture.missing) return false;
  if (!picture.texture) return true;
  const SDL_Color c = ToSdl(picture.tinted ? kWhite : color);
  const int tw = picture.width, th = picture.height;
  // The part of the rectangle, on screen, on whole pixels; a negative scale mirrors the picture.
  const Vector3 a = m.Apply({r.x + from.u * r.width, r.y + from.v * r.height, 0});
  const Vector3 b = m.Apply({r.x + to.u * r.width, r.y + to.v * r.height, 0});
  // Texture rows run downwards, the rectangle's v upwards; a mirrored rectangle shows the other end.
  const float u0 = flipX ? 1 - to.u : from.u, u1 = flipX ? 1 - from.u : to.u;
  const int srcLeft = int(std::lround(u0 * float(tw))), srcTop = int(std::lround((1 - to.v) * float(th)));
  const SDL_Rect src{srcLeft, srcTop, std::max(1, int(std::lround(u1 * float(tw))) - srcLeft),
                     std::max(1, int(std::lround((1 - from.v) * float(th))) - srcTop)};
  const int left = int(std::lround(std::min(a.x, b.x))), top = int(std::lround(std::min(a.y, b.y)));
  const bool exact = tw == wholeWidth && th == wholeHeight;
  // At its drawn size the part is copied pixel for pixel; a borrowed size is scaled to fit.
  const SDL_Rect dst = exact ? SDL_Rect{left, top, src.w, src.h}
                             : SDL_Rect{left, top, int(std::lround(std::max(a.x, b.x))) - left,
                                        int(std::lround(std::max(a.y, b.y))) - top};
  if (dst.w <= 0 || dst.h <= 0) return true;
  int flip = SDL_FLIP_NONE;
  if ((m.a < 0) != flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (m.d > 0) flip |= SDL_FLIP_VERTICAL;  // the screen's y runs down: an upright picture has d < 0
  SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(picture.texture, c.a);
  SDL_SetTextureBlendMode(picture.texture, picture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, picture.texture, &src, &dst);
  else SDL_RenderCopyEx(renderer_, picture.texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  return true;
}

bool FrameRenderer::DrawStrips(const SpriteAsset& sprite, const Rect& r, const Affine& m, Color color) {
  const auto [width, height] = ShownSize(m, r);
  const Box box = ScreenBox(m, r);
  const int left = int(std::lround(box.left));
  float shownTop = 0, shownBottom = float(outputHeight_);
  if (clipOn_) shownTop = std::max(shownTop, clip_.top), shownBottom = std::min(shownBottom, clip_.bottom);
  const uint32_t tint = Packed(ToSdl(color));
  const int strips = textures_.StripCount(sprite);
  // Each strip's edges on whole pixels, shared with its neighbours so that no row is left out.
  auto edge = [&](int strip) { return int(std::lround(box.top + textures_.StripTop(sprite, strip) * float(height))); };
  int first = strips, last = -1;
  for (int i = 0; i < strips; ++i)
    if (float(edge(i + 1)) > shownTop && float(edge(i)) < shownBottom) first = std::min(first, i), last = i;
  if (last < 0) return true;
  for (int i = std::max(0, first - 1); i <= std::min(strips - 1, last + 1); ++i) {
    const int top = edge(i), rows = edge(i + 1) - top;
    if (rows <= 0) continue;
    const TextureCache::Picture strip = textures_.AtSize(sprite, width, rows, tint, i);
    if (strip.missing) return false;
    if (!strip.texture || i < first || i > last) continue;  // loading, or made ahead of a scroll
    const SDL_Color c = ToSdl(strip.tinted ? kWhite : color);
    SDL_SetTextureColorMod(strip.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(strip.texture, c.a);
    SDL_SetTextureBlendMode(strip.texture, strip.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{left, top, width, rows};
    SDL_RenderCopy(renderer_, strip.texture, nullptr, &dst);
  }
  return true;
}

bool FrameRenderer::CopyTurned(const TextureCache::Picture& picture, const Rect& r, const Affine& m, Color color,
                               bool flipX) {
  // The rectangle's sides on screen; turned without shearing they stay square to each other.
  const float xLength = std::hypot(m.a, m.c), yLength = std::hypot(m.b, m.d);
  if (xLength <= 0 || yLength <= 0 || std::abs(m.a * m.b + m.c * m.d) > 1e-3f * xLength * yLength) return false;
  // The picture's rows run across its u direction and down against the rectangle's y.
  const float sign = (flipX != (r.width < 0)) ? -1.f : 1.f;
  const float ux = sign * m.a / xLength, uy = sign * m.c / xLength;
  const float downSign = r.height < 0 ? 1.f : -1.f;
  const float downX = downSign * m.b / yLength, downY = downSign * m.d / yLength;
  // Turned by the angle of u, the rows run down along (-uy, ux); the other way round, flipped.
  const bool upsideDown = downX * -uy + downY * ux < 0;
  const auto [width, height] = ShownSize(m, r);
  const Vector3 centre = m.Apply({r.x + r.width / 2, r.y + r.height / 2, 0});
  const SDL_FRect dst{centre.x - float(width) / 2, centre.y - float(height) / 2, float(width), float(height)};
  const double degrees = std::atan2(double(uy), double(ux)) * 180 / std::numbers::pi;
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(picture.texture, c.a);
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  // Turned by nearest pixels, as the triangles sample, and far cheaper than smoothing; the
  // picture's own mode comes back once the copy is drawn (the mode is read when it is drawn).
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(picture.texture, &mode);
  SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeNearest);
  SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &dst, degrees, nullptr,
                    upsideDown ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  if (mode != SDL_ScaleModeNearest) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(picture.texture, mode);
  }
  return true;
}

void FrameRenderer::FillPart(const Rect& r, const Affine& m, Color color, UnitPoint from, UnitPoint to) {
  const Vector3 a = m.Apply({r.x + from.u * r.width, r.y + from.v * r.height, 0});
  const Vector3 b = m.Apply({r.x + to.u * r.width, r.y + to.v * r.height, 0});
  const SDL_FRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &box);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void FrameRenderer::FillLocal(const std::vector<Vector2>& convex, const Affine& m, Color color) {
  if (convex.size() < 3) return;
  std::vector<SDL_Vertex> v;
  const SDL_Color c = ToSdl(color);
  const Vector3 first = m.Apply(convex[0]);
  for (size_t i = 1; i + 1 < convex.size(); ++i) {
    const Vector3 b = m.Apply(convex[i]), d = m.Apply(convex[i + 1]);
    v.push_back({{first.x, first.y}, c, {0, 0}});
    v.push_back({{b.x, b.y}, c, {0, 0}});
    v.push_back({{d.x, d.y}, c, {0, 0}});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), nullptr, 0);
}

void FrameRenderer::DrawImage(const Image& image, const Affine& m, const Rect& rect, Color tint) {
  const Color plain = Times(image.color, tint);
  if (Channel(plain.a) == 0 || !OnScreen(m, rect) || TakeVeil(image, m, rect, plain)) return;
  const Color color = Shade(plain);
  const std::vector<UnitPoint> unit =
      image.type == Image::Type::Filled ? FillTriangles(image.fillMethod, image.fillOrigin, image.fillAmount()) : FullQuad();
  if (unit.empty()) return;
  const bool radial = image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360;
  // Whole pictures and straight fills are one upright part of the rectangle: its corners.
  UnitPoint from, to;
  const bool onePart = !radial && OnePart(unit, from, to);
  if (!image.sprite) {
    if (onePart && NearlyUpright(m, rect)) FillPart(rect, m, color, from, to);
    else DrawTriangles(unit, rect, m, nullptr, color);
    return;
  }
  Rect r = rect;
  if (image.preserveAspect && r.height > 0 && r.width > 0) {
    const std::optional<float> known = textures_.Aspect(*image.sprite);
    if (!known) {
      if (textures_.Natural(*image.sprite).missing) DrawPlaceholder(image.sprite->name, m, rect);
      return;  // missing, or its size is not known until it has loaded
    }
    // Fit the picture inside the rectangle, centred, keeping its proportions.
    const float aspect = *known;
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) / 2, r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) / 2, r.height = h;
    }
  }
  if (radial) {
    const auto [width, height] = ShownSize(m, r);
    const TextureCache::Picture shown = textures_.AtSize(*image.sprite, width, height, Packed(ToSdl(color)));
    if (shown.missing) DrawPlaceholder(image.sprite->name, m, rect);
    else if (shown.texture) DrawTriangles(unit, r, m, shown.texture, shown.tinted ? kWhite : color);
    return;
  }
  if (!DrawPicture(*image.sprite, r, m, color, from, to)) DrawPlaceholder(image.sprite->name, m, rect);
}

TextBlock FrameRenderer::DrawLabel(const Label& label, const Affine& m, const Rect& rect, const std::string& text) {
  const Box box = ScreenBox(m, rect);
  const float k = PixelsPerUnit(m);
  TextBlock block = LayoutLabel(label, text, box.width, box.height, k, text_);
  const float top = box.top + BlockTop(label.verticalAlignment, box.height, block.height);
  text_.Draw(block, box.left, top, label.color, 1, time_, {label.outline.color, label.outline.width * k}, shade_);
  const InputField* focused = engine_->eventSystem().focused.get();
  if (focused && focused->textComponent.get() == &label) {
    caret_ = {true, box.left + block.caretX, top + block.caretTop, block.caretHeight, label.color};
  }
  return block;
}

void FrameRenderer::DrawText(const std::string& text, float left, float top, float width, float height, float pixels,
                             Label::Align align, Color color) {
  TextStyle style;
  style.basePixels = pixels;
  style.maxWidth = width;
  style.align = align;
  TextRun run;
  run.text = text;
  TextBlock block = LayoutText({run}, style, text_);
  text_.Draw(block, left, top + (height - block.height) / 2, color, 1, time_, {}, shade_);
}

void FrameRenderer::DrawPlaceholder(const std::string& name, const Affine& m, const Rect& r) {
  // A sprite without a picture: a coloured card with a cross and the sprite's name, so that a
  // missing file is plain to see.
  DrawTriangles(FullQuad(), r, m, nullptr, Shade(kPlaceholderFill));
  const Vector3 c[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMax(), 0}),
                        m.Apply({r.xMax(), r.yMin(), 0})};
  const SDL_Color ink = ToSdl(Shade(kPlaceholderInk));
  SDL_SetRenderDrawColor(renderer_, ink.r, ink.g, ink.b, ink.a);
  const SDL_FPoint outline[5] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}, {c[0].x, c[0].y}};
  SDL_RenderDrawLinesF(renderer_, outline, 5);
  SDL_SetRenderDrawColor(renderer_, ink.r, ink.g, ink.b, 90);
  SDL_RenderDrawLineF(renderer_, c[0].x, c[0].y, c[2].x, c[2].y);
  SDL_RenderDrawLineF(renderer_, c[1].x, c[1].y, c[3].x, c[3].y);
  const Box box = ScreenBox(m, r);
  const std::string label = LastPart(name);
  const float fit = box.width / (0.62f * float(std::max<size_t>(label.size(), 1)));
  const float px = std::clamp(std::min(box.height * 0.22f, fit), 8.f, 96.f);
  DrawText(label, box.left, box.top, box.width, box.height, px, Label::Align::Center, kPlaceholderInk);
}

void FrameRenderer::DrawToggle(const Toggle& toggle, const Affine& m, const Rect& r) {
  // A toggle with pictures of its own shows its state through them; a bare one gets a switch.
  if (HasChildPicture(toggle.gameObject())) return;
  const float radius = r.height * 0.22f, x1 = r.xMax() - r.height * 0.2f, x0 = x1 - radius * 3.8f;
  const float yc = r.y + r.height / 2;
  const float fade = toggle.interactable ? 1.f : 0.5f;
  Color track = toggle.isOn() ? kSwitchOn : kSwitchOff;
  track.a *= fade;
  FillLocal(Pill(x0, x1, yc, radius), m, Shade(track));
  const float knobX = toggle.isOn() ? x1 - radius : x0 + radius;
  FillLocal(Ellipse({knobX, yc}, radius * 0.8f, radius * 0.8f), m, Shade({1, 1, 1, fade}));
}

void FrameRenderer::DrawDropdown(const Dropdown& dropdown, const Affine& m, const Rect& r) {
  if (dropdown.expanded) openDropdowns_.emplace_back(&dropdown, m);
  const GameObject& o = dropdown.gameObject();
  const Color ink = dropdown.interactable ? kListInk : Color{0.4f, 0.4f, 0.42f, 1};
  if (!o.GetComponentInChildren<Label>()) {
    const Box box = ScreenBox(m, r);
    const float pad = box.height * 0.25f;
    DrawText(dropdown.captionText(), box.left + pad, box.top, box.width - 3 * pad - box.height * 0.4f, box.height,
             box.height * 0.42f, Label::Align::Left, ink);
  }
  if (!HasChildPicture(o)) {
    const float s = r.height * 0.16f, cx = r.xMax() - r.height * 0.4f, cy = r.y + r.height / 2;
    FillLocal({{cx - s, cy + s * 0.5f}, {cx + s, cy + s * 0.5f}, {cx, cy - s * 0.7f}}, m, Shade(ink));
  }
}

void FrameRenderer::DrawOpenDropdown(const Dropdown& dropdown, const Affine& m, const Rect& r) {
  // The rows lie below the dropdown, one per option, each as tall as the dropdown: the same
  // places the event system takes a choice from.
  const int rows = std::min<int>(int(dropdown.options().size()), kMaxListRows);
  for (int i = 0; i < rows; ++i) {
    const Rect row{r.x, r.y - float(i + 1) * r.height, r.width, r.height};
    DrawTriangles(FullQuad(), row, m, nullptr, i == dropdown.value() ? kListChosen : kListBack);
    const Box box = ScreenBox(m, row);
    const float pad = box.height * 0.25f;
    DrawText(dropdown.options()[size_t(i)], box.left + pad, box.top, box.width - 2 * pad, box.height, box.height * 0.42f,
             Label::Align::Left, kListInk);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 40);
    SDL_RenderDrawLineF(renderer_, box.left, box.top + box.height, box.left + box.width, box.top + box.height);
  }
}

void FrameRenderer::DrawInputField(const InputField& field, const Affine& m, const Rect& r) {
  if (field.textComponent) return;  // its label shows the text (and the caret)
  const Box box = ScreenBox(m, r);
  const float pad = box.height * 0.2f;
  TextStyle style;
  style.basePixels = box.height * 0.5f;
  style.maxWidth = box.width - 2 * pad;
  style.wrap = false;
  style.align = Label::Align::Left;
  TextRun run;
  run.text = field.text();
  TextBlock block = LayoutText({run}, style, text_);
  const float top = box.top + (box.height - block.height) / 2;
  text_.Draw(block, box.left + pad, top, kFieldInk, 1, time_, {}, shade_);
  if (field.focused) caret_ = {true, box.left + pad + block.caretX, top + block.caretTop, block.caretHeight, kFieldInk};
}

}  // namespace engine::sdl

namespace engine::sdl {

namespace {

// A filled ring of `segments` quads between the two radii.
void FillRing(SDL_Renderer* renderer, Vector2 c, float inner, float outer, SDL_Color color) {
  constexpr int segments = 64;
  std::vector<SDL_Vertex> v;
  v.reserve(segments * 6);
  auto at = [&](int i, float r) {
    const float a = float(i) * 6.2831853f / segments;
    return SDL_Vertex{{c.x + r * std::cos(a), c.y + r * std::sin(a)}, color, {0, 0}};
  };
  for (int i = 0; i < segments; ++i) {
    const SDL_Vertex a = at(i, inner), b = at(i, outer), d = at(i + 1, inner), e = at(i + 1, outer);
    v.insert(v.end(), {a, b, e, a, e, d});
  }
  SDL_RenderGeometry(renderer, nullptr, v.data(), int(v.size()), nullptr, 0);
}

void FillBox(SDL_Renderer* renderer, const Rect& r, SDL_Color color) {
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  const SDL_FRect box{r.x, r.y, r.width, r.height};
  SDL_RenderFillRectF(renderer, &box);
}

// A thick line as a quad.
void FillLine(SDL_Renderer* renderer, Vector2 from, Vector2 to, float width, SDL_Color color) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return;
  const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  const SDL_Vertex a{{from.x + nx, from.y + ny}, color, {0, 0}}, b{{from.x - nx, from.y - ny}, color, {0, 0}};
  const SDL_Vertex c{{to.x - nx, to.y - ny}, color, {0, 0}}, d{{to.x + nx, to.y + ny}, color, {0, 0}};
  const SDL_Vertex v[6] = {a, b, c, a, c, d};
  SDL_RenderGeometry(renderer, nullptr, v, 6, nullptr, 0);
}

}  // namespace

void FrameRenderer::DrawCover(const Cover& cover) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const float width = 1080, height = 1920;
  FillBox(renderer_, {0, 0, width, height}, {8, 10, 16, 255});
  // The advertisement's own picture: a card with a play mark.
  const Rect card{90, 560, 900, 800};
  FillBox(renderer_, card, {38, 70, 120, 255});
  FillBox(renderer_, {card.x, card.y + card.height - 160, card.width, 160}, {24, 44, 78, 255});
  const Vector2 mid = {card.center().x, card.y + 320};
  const SDL_Color light{235, 240, 250, 255};
  const SDL_Vertex play[3] = {{{mid.x - 70, mid.y - 100}, light, {0, 0}}, {{mid.x - 70, mid.y + 100}, light, {0, 0}},
                              {{mid.x + 110, mid.y}, light, {0, 0}}};
  SDL_RenderGeometry(renderer_, nullptr, play, 3, nullptr, 0);
  // The countdown in its ring, top left.
  const Vector2 ring{150, 150};
  FillRing(renderer_, ring, 0, 80, {0, 0, 0, 200});
  FillRing(renderer_, ring, 70, 80, light);
  DrawText(std::to_string(cover.countdown), ring.x - 80, ring.y - 80, 160, 160, 80, Label::Align::Center,
           {1, 1, 1, 1});
  // The close box with its cross.
  const Rect& x = cover.closeBox;
  FillBox(renderer_, x, {0, 0, 0, 200});
  const float inset = x.width * 0.28f;
  FillLine(renderer_, {x.x + inset, x.y + inset}, {x.xMax() - inset, x.yMax() - inset}, 12, light);
  FillLine(renderer_, {x.xMax() - inset, x.y + inset}, {x.x + inset, x.yMax() - inset}, 12, light);
}

}  // namespace engine::sdl
