#pragma once
// The place frames are drawn to: a resizable window on the desktop, or an off-screen picture for
// headless runs that still want a screenshot. Either way the drawing happens in logical pixels of
// the game's screen (1080 by 1920), scaled to the output.
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class Window {
 public:
  static constexpr int kLogicalWidth = 1080;
  static constexpr int kLogicalHeight = 1920;
  static constexpr int kStartWidth = 540;
  static constexpr int kStartHeight = 960;

  // A window on the display; null with `error` set when there is no display.
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
  // A picture of the given size in memory, drawn by the software renderer; needs no display.
  static std::unique_ptr<Window> Offscreen(int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool offscreen() const { return window_ == nullptr; }
  // The display's refresh rate (0 when unknown or off-screen).
  int refreshRate() const;

  // What has been drawn since the last Present, as rows of RGBA bytes of the whole output.
  struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
  };
  bool Read(Pixels& out, std::string& error) const;
  // Writes what has been drawn since the last Present as a PNG; false with `error` on failure.
  bool SavePng(const std::string& path, std::string& error) const;
  void Present();

 private:
  Window() = default;
  bool Prepare(std::string& error);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target
  bool ownsVideo_ = false;
};

}  // namespace engine::sdl
