#pragma once
// Draws one frame of the engine's state: the world's sprites under the camera, then every
// interface canvas in draw order (images with their fills, rich-text labels, the looks of buttons,
// toggles, dropdowns and text fields), then open dropdown lists and the text caret on top.
// Sliced images are drawn stretched, and every label in DejaVu Sans whatever font it names.
// Drawing happens in the output's own pixels (the logical size only maps the pointer), so that
// pictures and glyphs are rasterized once at the size they are shown and then copied unscaled.
// What cannot be seen (no alpha, outside the output) is not drawn at all.
#include <filesystem>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sdl/cover.hpp"
#include "engine/sdl/fill_geometry.hpp"
#include "engine/sdl/text_painter.hpp"
#include "engine/sdl/texture_cache.hpp"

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
};

}  // namespace engine::sdl
