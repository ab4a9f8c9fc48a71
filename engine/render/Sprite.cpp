#include "engine/render/Sprite.hpp"

#include <bit>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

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
  // Powers of two: a picture serves widths from half to 1.25 times its own (kKeepBigger,
  // kKeepSmaller), so these steps cover every width, and a sprite that grows or shrinks
  // through any range (a coin's pop, a zoom) is drawn from the same few pictures each time.
  int w = std::max(16, static_cast<int>(std::ceil(wanted)));
  return std::min(static_cast<int>(std::bit_ceil(static_cast<unsigned>(w))), 4096);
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
  // Squashed drawing keeps the picture's own aspect; the quad stretches it.
  (void)h;
  float wanted = std::fabs(w);
  int exact = std::max(1, static_cast<int>(std::lround(wanted)));
  int64_t frame = Time::frameCount;
  // (The frame counter restarts when time is reset.)
  if (exact != settleWidth_ || frame < settleSince_) {
    settleWidth_ = exact;
    settleSince_ = frame;
  }
  bool settled = frame - settleSince_ >= kSettleFrames;
  // The same width as last time gets the same picture, unless the width has now rested
  // long enough to deserve one of its own.
  if (lastIndex_ >= 0 && lastWidth_ == exact && lastGeneration_ == SpriteCache::generation() &&
      (lastExact_ || !settled)) {
    Raster& r = rasters_[static_cast<size_t>(lastIndex_)];
    r.used = frame;
    drawn_ = frame;
    return r.texture.get();
  }
  const Texture* t = SpriteCache::ForWidth(*this, wanted, settled);
  lastWidth_ = exact;
  lastGeneration_ = SpriteCache::generation();
  return t;
}

}  // namespace engine
