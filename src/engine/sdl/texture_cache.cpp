#include "engine/sdl/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.hpp"

namespace engine::sdl {

TextureCache::~TextureCache() {
  for (auto& [path, t] : textures_)
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* TextureCache::Get(const SpriteAsset& sprite) {
  if (sprite.path.empty()) return nullptr;
  auto [it, fresh] = textures_.try_emplace(sprite.path, nullptr);
  if (fresh) {
    it->second = IMG_LoadTexture(renderer_, sprite.path.c_str());
    if (it->second) SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    else Debug::LogWarning("Cannot load the picture " + sprite.name + ": " + IMG_GetError());
  }
  return it->second;
}

float TextureCache::Aspect(SDL_Texture* texture) const {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || h <= 0) return 1;
  return float(w) / float(h);
}

}  // namespace engine::sdl
