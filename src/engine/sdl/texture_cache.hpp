#pragma once
// Pictures loaded from the sprites' files (PNG or SVG), once each. A file that does not load is
// remembered as missing, so it is reported once and drawn as a placeholder.
#include <map>
#include <string>

#include "engine/sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture of a sprite, or null when it has no file or its file does not load.
  SDL_Texture* Get(const SpriteAsset& sprite);
  // Width over height of a loaded picture (1 when unknown).
  float Aspect(SDL_Texture* texture) const;

 private:
  SDL_Renderer* renderer_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace engine::sdl
