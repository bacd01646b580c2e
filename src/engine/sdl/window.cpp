#include "engine/sdl/window.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

#include "engine/file_io.hpp"

namespace engine::sdl {
namespace {

// The font and image libraries are set up once for the process and shut down at its end.
bool InitLibraries(std::string& error) {
  static const bool ok = [&] {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      error = std::string("fonts: ") + TTF_GetError();
      return false;
    }
    IMG_Init(IMG_INIT_PNG);
    std::atexit([] {
      IMG_Quit();
      TTF_Quit();
      SDL_Quit();
    });
    return true;
  }();
  if (!ok && error.empty()) error = "the font library did not start";
  return ok;
}

// Whether SDL will draw the window in software: asked for by name, or nothing else there.
bool DrawsInSoftware() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) return SDL_strcasecmp(asked, "software") == 0;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(info.name, "software") != 0) return false;
  }
  return true;
}

// An SDL stream that appends what is written to `bytes`.
SDL_RWops* MemoryWriter(std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("the PNG stream cannot seek"); };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& out = *static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    out.insert(out.end(), from, from + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  if (!InitLibraries(error)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window);
  w->ownsVideo_ = true;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth, kStartHeight,
                                SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // A software renderer shows its frame by a plain copy to the window; left to itself SDL would
  // hand it to OpenGL, which without a graphics card is drawn in software a second time.
  if (DrawsInSoftware()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  return w->Prepare(error) ? std::move(w) : nullptr;
}

std::unique_ptr<Window> Window::Offscreen(int width, int height, std::string& error) {
  if (!InitLibraries(error)) return nullptr;
  std::unique_ptr<Window> w(new Window);
  w->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!w->surface_) {
    error = std::string("cannot make a picture: ") + SDL_GetError();
    return nullptr;
  }
  w->renderer_ = SDL_CreateSoftwareRenderer(w->surface_);
  if (!w->renderer_) {
    error = std::string("cannot draw off-screen: ") + SDL_GetError();
    return nullptr;
  }
  return w->Prepare(error) ? std::move(w) : nullptr;
}

bool Window::Prepare(std::string& error) {
  if (SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight) != 0 ||
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND) != 0) {
    error = std::string("renderer set-up: ") + SDL_GetError();
    return false;
  }
  return true;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::refreshRate() const {
  if (!window_) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool Window::Read(Pixels& out, std::string& error) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = SDL_GetError();
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  // Read the whole output, bars included: with the logical scaling on, the read would be clipped
  // to the letterboxed area.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), w * 4) == 0;
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
  if (!ok) error = SDL_GetError();
  return ok;
}

bool Window::SavePng(const std::string& path, std::string& error) const {
  Pixels pixels;
  if (!Read(pixels, error)) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                         pixels.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  // Encoded in memory first: SDL's own file writing does not report a write that fails (a full
  // disk), and would open a pipe or a device as readily as a file.
  std::vector<uint8_t> png;
  SDL_RWops* out = MemoryWriter(png);
  const bool encoded = out && IMG_SavePNG_RW(shot, out, 1) == 0;
  if (!encoded) error = SDL_GetError();
  SDL_FreeSurface(shot);
  if (!encoded) return false;
  const FileWriteResult written = WriteNamedFile(path, png);
  if (!written.ok) error = written.error;
  return written.ok;
}

void Window::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine::sdl
