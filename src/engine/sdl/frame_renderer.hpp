#pragma once
// Draws one frame of the engine's state: the world's sprites under the camera, then every
// interface canvas in draw order (images with their fills, rich-text labels, the looks of buttons,
// toggles, dropdowns and text fields), then open dropdown lists and the text caret on top.
// Sliced images are drawn stretched, and every label in DejaVu Sans whatever font it names.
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
  explicit FrameRenderer(SDL_Renderer* renderer, std::filesystem::path fontFolder = {});

  // `pressed` is the widget a pointer holds down (drawn darker), or null.
  void Draw(Engine& engine, const Component* pressed = nullptr);
  // Lays a cover over what Draw drew.
  void DrawCover(const Cover& cover);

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
  // when the mapping keeps it upright (exact and fast), else drawn as triangles.
  void DrawPicture(SDL_Texture* texture, const Rect& rect, const Affine& toScreen, Color color, UnitPoint from,
                   UnitPoint to, bool flipX = false);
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
  std::vector<std::pair<const Dropdown*, Affine>> openDropdowns_;
  Caret caret_;
};

}  // namespace engine::sdl
