#include "engine/render/Texture.hpp"

#include <SDL.h>

#include "engine/render/Display.hpp"

namespace engine {

Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  Display* d = Display::current();
  if (!d || !d->renderer() || !surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(d->renderer(), surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  std::unique_ptr<Texture> out(new Texture());
  out->texture_ = t;
  out->width_ = surface->w;
  out->height_ = surface->h;
  return out;
}

}  // namespace engine
