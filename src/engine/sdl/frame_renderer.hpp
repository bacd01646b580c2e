#pragma once
// Draws one frame of the engine's state: the world's sprites under the camera, then every
// interface canvas in draw order (images with their fills, rich-text labels, the looks of buttons,
// toggles, dropdowns and text fields), then open dropdown lists and the text caret on top.
// Sliced images are drawn stretched, and every label in DejaVu Sans whatever font it names.
// Drawing happens in the output's own pixels (the logical size only maps the pointer), so that
// pictures and glyphs are rasterized once at the size they are shown and then copied unscaled.
// What cannot be seen (no alpha, outside the output) is not drawn at all, nor the clear under a
// backdrop that covers the window. A see-through black veil over the whole window (a popup's dim)
// that has held its alpha is not blended at all: what lies under it is drawn darkened instead,
// each picture from a copy kept in its darkened colour, which SDL copies on its fast paths.
#include <filesystem>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sdl/cover.hpp"
#include "engine/sdl/fill_geometry.hpp"
#include "engine/sdl/text_painter.hpp"
#include "engine/sdl/texture_cache.hpp"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class FrameRenderer {
 public:
  explicit FrameRenderer(SDL_Renderer* renderer, std::filesystem::path fontFolder = {},
                         TextureCache::Loading loading = TextureCache::Loading::Now);

  // `pressed` is the widget a pointer holds down (drawn darker), or null.
  void Draw(Engine& engine, const Component* pressed = nullptr);
  // Lays a cover over what Draw drew.
  void DrawCover(const Cover& cover);
  // Pictures loading in the background are waited for, and new ones load at once, until Resume:
  // for a frame that must show everything (a screenshot).
  void LoadNow() { textures_.LoadNow(); }
  void Resume() { textures_.Resume(); }
  const TextureCache& textures() const { return textures_; }

 private:
  struct Clip {
    bool on = false;
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  struct Caret {
    bool shown = false;
    float x = 0, top = 0, height = 0;
    Color color;
  };
  // The last veil of the frames gone by: which of the frame's veils it was, its alpha, and for how
  // many frames in a row it has been the same.
  struct Veil {
    static constexpr int kHeldFrames = 20;
    struct Seen {
      int ordinal = -1;
      int alpha = 0;
    };
    Seen last;
    int frames = 0;
    bool held() const { return last.ordinal >= 0 && frames >= kHeldFrames; }
    void Saw(const Seen& seen);
  };

  // Everything in drawing order; `folded` draws the held veil as a shade over what lies under it.
  // False when folded and the veil was not met as it was.
  bool DrawScene(Engine& engine, bool folded);
  // True when the image is the veil being folded (and so not drawn); notes every veil it sees.
  bool TakeVeil(const Image& image, const Affine& toScreen, const Rect& rect, Color color);
  // The colour under the folded veil.
  Color Shade(Color c) const;
  // Clears all of the output but `covered`.
  void ClearAround(const SDL_Rect& covered);
  // The output pixels the sprite's picture covers when it is drawn opaque, upright and unscaled;
  // else empty.
  SDL_Rect OpaqueCopy(const SpriteAsset& sprite, const Rect& rect, const Affine& toScreen, Color color);
  void DrawWorld(Engine& engine);
  void DrawCanvasTree(GameObject& object, const Affine& rootToScreen, Clip clip);
  void DrawImage(const Image& image, const Affine& toScreen, const Rect& rect, Color tint);
  TextBlock DrawLabel(const Label& label, const Affine& toScreen, const Rect& rect, const std::string& text);
  void DrawToggle(const Toggle& toggle, const Affine& toScreen, const Rect& rect);
  void DrawDropdown(const Dropdown& dropdown, const Affine& toScreen, const Rect& rect);
  void DrawOpenDropdown(const Dropdown& dropdown, const Affine& toScreen, const Rect& rect);
  void DrawInputField(const InputField& field, const Affine& toScreen, const Rect& rect);
  void DrawPlaceholder(const std::string& name, const Affine& toScreen, const Rect& rect);
  void DrawTriangles(const std::vector<UnitPoint>& unit, const Rect& rect, const Affine& toScreen, SDL_Texture* texture,
                     Color color, bool flipX = false);
  // A textured rectangle showing the part [u0, u1] by [v0, v1] of its picture: copied straight
  // from the picture at its drawn size when the mapping keeps it (nearly) upright, else drawn as
  // triangles. False when the picture is missing (nothing drawn).
  bool DrawPicture(const SpriteAsset& sprite, const Rect& rect, const Affine& toScreen, Color color, UnitPoint from,
                   UnitPoint to, bool flipX = false);
  // A whole upright picture kept in strips: the strips in sight (within the clip and the output)
  // are copied, and the one beyond each end is made ready for a scroll. False when it is missing.
  bool DrawStrips(const SpriteAsset& sprite, const Rect& rect, const Affine& toScreen, Color color);
  // A whole picture turned (and scaled, not sheared) as one rotated copy: SDL turns it in one
  // pass, where two textured triangles each blend their whole bounding box. False when the
  // mapping shears the rectangle.
  bool CopyTurned(const TextureCache::Picture& picture, const Rect& r, const Affine& m, Color color, bool flipX);
  // A plain colour over the part [from, to] of a rectangle.
  void FillPart(const Rect& rect, const Affine& toScreen, Color color, UnitPoint from, UnitPoint to);
  // False when the rectangle lies wholly outside the output.
  bool OnScreen(const Affine& toScreen, const Rect& rect) const;
  void FillLocal(const std::vector<Vector2>& convex, const Affine& toScreen, Color color);
  void DrawText(const std::string& text, float left, float top, float width, float height, float pixels,
                Label::Align align, Color color);
  void SetClip(const Clip& clip);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextPainter text_;
  Engine* engine_ = nullptr;
  const Component* pressed_ = nullptr;
  double time_ = 0;
  // The logical screen inside the output: its scale and offset in output pixels.
  float viewScale_ = 1, viewLeft_ = 0, viewTop_ = 0;
  float screenToOutputX_ = 1, screenToOutputY_ = 1;  // output pixels per pixel of the engine's screen
  int outputWidth_ = 0, outputHeight_ = 0;
  std::vector<std::pair<const Dropdown*, Affine>> openDropdowns_;
  Caret caret_;
  bool clipOn_ = false;
  Clip clip_;  // the clip in force, in output pixels
  Veil veil_;
  Veil::Seen frameVeil_, folding_;  // the frame's last veil; the one being folded
  int veilsSeen_ = 0;
  float shade_ = 1;  // what lies under the folded veil keeps this much of its colour
};

}  // namespace engine::sdl
