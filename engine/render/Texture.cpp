#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Time.hpp"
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

std::unique_ptr<Texture> Texture::RenderTarget(int width, int height) {
  Display* d = Display::current();
  if (!d || !d->renderer() || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(d->renderer(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  std::unique_ptr<Texture> out(new Texture());
  out->texture_ = t;
  out->width_ = width;
  out->height_ = height;
  return out;
}

std::unique_ptr<Texture> Texture::Copy(bool mirror, uint32_t rgba) const {
  Display* d = Display::current();
  if (!d || !d->renderer() || !texture_) return nullptr;
  SDL_Renderer* r = d->renderer();
  Uint32 format = 0;
  SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!t) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(r);
  SDL_Rect clip;
  SDL_bool clipped = SDL_RenderIsClipEnabled(r);
  SDL_RenderGetClipRect(r, &clip);
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  SDL_GetTextureColorMod(texture_, &cr, &cg, &cb);
  SDL_GetTextureAlphaMod(texture_, &ca);
  // Without blending the copy takes every pixel as it is (alpha included), times the tint.
  bool ok = SDL_SetRenderTarget(r, t) == 0;
  if (ok) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture_, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 8));
    SDL_SetTextureAlphaMod(texture_, static_cast<Uint8>(rgba));
    ok = SDL_RenderCopyEx(r, texture_, nullptr, nullptr, 0, nullptr,
                          mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture_, cr, cg, cb);
    SDL_SetTextureAlphaMod(texture_, ca);
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
  }
  if (!ok) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  std::unique_ptr<Texture> out(new Texture());
  out->texture_ = t;
  out->width_ = width_;
  out->height_ = height_;
  return out;
}

const Texture* Texture::MirroredX() const {
  if (!mirrorTried_) {
    mirrorTried_ = true;
    mirror_ = Copy(true, 0xFFFFFFFFu);
  }
  return mirror_.get();
}

const Texture* Texture::Tinted(uint32_t rgba) const {
  if (rgba == 0xFFFFFFFFu) return nullptr;
  int64_t frame = Time::frameCount;
  auto it =
      std::find_if(tints_.begin(), tints_.end(), [&](const Tint& t) { return t.rgba == rgba; });
  if (it == tints_.end()) {
    if (tints_.size() >= kMaxTints)
      tints_.erase(std::min_element(tints_.begin(), tints_.end(),
                                    [](const Tint& a, const Tint& b) { return a.last < b.last; }));
    tints_.push_back({rgba, frame, frame, nullptr});
    return nullptr;
  }
  // A tint that skipped a frame is fading or flickering: start counting again.
  if (it->last + 1 < frame || frame < it->since) it->since = frame;
  it->last = frame;
  if (!it->texture && frame - it->since >= kTintSettleFrames) it->texture = Copy(false, rgba);
  return it->texture.get();
}

}  // namespace engine
