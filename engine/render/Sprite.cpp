#include "engine/render/Sprite.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  return SpriteCache::Load(path);
}

std::shared_ptr<Sprite> Sprite::Region(const std::shared_ptr<Sprite>& sheet, Rect pixels) {
  auto s = std::make_shared<Sprite>();
  if (!sheet) return Placeholder();
  s->path_ = sheet->path_;
  s->sheet_ = sheet->sheet_ ? sheet->sheet_ : sheet;
  s->region_ = pixels;
  s->pixelSize_ = {pixels.width, pixels.height};
  s->pixelsPerUnit = sheet->pixelsPerUnit;
  s->placeholder_ = sheet->placeholder_;
  return s;
}

std::shared_ptr<Sprite> Sprite::Placeholder() {
  static auto s = [] {
    auto p = std::make_shared<Sprite>();
    p->path_ = "<placeholder>";
    p->placeholder_ = true;
    p->builtin_ = 1;
    return p;
  }();
  return s;
}

std::shared_ptr<Sprite> Sprite::Disc() {
  static auto s = [] {
    auto p = std::make_shared<Sprite>();
    p->path_ = "<disc>";
    p->builtin_ = 2;
    p->pixelSize_ = {32, 32};
    return p;
  }();
  return s;
}

int Sprite::RasterWidth(float wanted) {
  // Eight steps per doubling: a sprite that grows smoothly is redrawn a handful of times,
  // and at most 1/8 larger than needed (then scaled down, which stays sharp).
  int w = std::max(1, static_cast<int>(std::ceil(wanted)));
  if (w <= 16) return 16;
  int octave = 1 << static_cast<int>(std::floor(std::log2(static_cast<float>(w))));
  int step = std::max(1, octave / 8);
  w = (w + step - 1) / step * step;
  return std::min(w, 4096);
}

const Texture* Sprite::TextureFor(float w, float h, Rect& uv) const {
  uv = {0, 0, 1, 1};
  if (sheet_) {
    const Texture* t = SpriteCache::Raster(*sheet_, 0, 0);
    if (t && t->width() > 0 && t->height() > 0 && !sheet_->placeholder_)
      uv = {region_.x / static_cast<float>(t->width()), region_.y / static_cast<float>(t->height()),
            region_.width / static_cast<float>(t->width()),
            region_.height / static_cast<float>(t->height())};
    return t;
  }
  if (!isVector() || placeholder_) return SpriteCache::Raster(*this, 0, 0);
  float aspect = pixelSize_.x > 0 ? pixelSize_.y / pixelSize_.x : 1.f;
  // Squashed drawing keeps the picture's own aspect; the quad stretches it.
  (void)h;
  int exact = std::max(1, static_cast<int>(std::lround(std::fabs(w))));
  // (The frame counter restarts when time is reset.)
  if (exact != settleWidth_ || Time::frameCount < settleSince_) {
    settleWidth_ = exact;
    settleSince_ = Time::frameCount;
  }
  // A size that has rested for a while gets its own texture: copying without scaling is
  // several times faster on the software renderer than a filtered resize.
  if (Time::frameCount - settleSince_ >= kSettleFrames && exact <= 4096) {
    if (exact != exactWidth_ || exactGeneration_ != SpriteCache::generation() || !exactTexture_) {
      int eh = std::max(1, static_cast<int>(std::lround(static_cast<float>(exact) * aspect)));
      // Many sprites come to rest together after a zoom: a few are rasterised per frame,
      // the others keep their scaled picture until their turn.
      const Texture* t = SpriteCache::RasterExact(*this, exact, eh);
      if (t || !SpriteCache::overBudget()) {
        exactTexture_ = t;
        exactWidth_ = exact;
        exactGeneration_ = SpriteCache::generation();
      }
    }
    // (A texture from before the cache dropped any may be gone.)
    if (exactTexture_ && exactWidth_ == exact && exactGeneration_ == SpriteCache::generation())
      return exactTexture_;
  }
  int rw = RasterWidth(std::fabs(w));
  if (rw == lastWidth_ && lastGeneration_ == SpriteCache::generation() && lastTexture_)
    return lastTexture_;
  // While the size moves (a zoom, a pop), the picture in hand serves as long as it is not
  // much smaller nor far bigger than wanted: a battle frame then rarely rasterises.
  if (lastTexture_ && lastGeneration_ == SpriteCache::generation() &&
      static_cast<float>(lastWidth_) >= std::fabs(w) * kKeepSmaller &&
      static_cast<float>(lastWidth_) <= std::fabs(w) * kKeepBigger)
    return lastTexture_;
  int rh = std::max(1, static_cast<int>(std::lround(static_cast<float>(rw) * aspect)));
  lastTexture_ = SpriteCache::Raster(*this, rw, rh);
  lastWidth_ = rw;
  lastGeneration_ = SpriteCache::generation();
  return lastTexture_;
}

}  // namespace engine
