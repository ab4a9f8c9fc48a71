#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/SoftBlit.hpp"

namespace engine {

namespace {

// Tinted twins of pictures that went, for new pictures of their size: a picture made again
// each stage at the same size gets its twins without allocating. They belong to the
// renderer they were made on, counted by `renderer` (a new one each time one closes).
struct Spares {
  std::vector<std::unique_ptr<Texture>> list;
  uint32_t renderer = 1;
  bool hooked = false;
};

Spares& SparePool() {
  // Never destroyed: pictures going at exit may still hand their twins in.
  static Spares* s = new Spares();
  if (!s->hooked) {
    s->hooked = true;
    Display::OnRendererClosing([] {
      Spares& p = SparePool();
      p.list.clear();
      ++p.renderer;
    });
  }
  return *s;
}

}  // namespace

size_t Texture::spareTwins() {
  return SparePool().list.size();
}

size_t Texture::spareBytes() {
  size_t n = 0;
  for (const auto& t : SparePool().list) n += t ? t->bytes() : 0;
  return n;
}

size_t Texture::DropOldestSpare() {
  auto& list = SparePool().list;
  if (list.empty()) return 0;
  const size_t n = list.front() ? list.front()->bytes() : 0;
  list.erase(list.begin());
  return n;
}

Texture::~Texture() {
  DropTwins();
  if (texture_) SDL_DestroyTexture(texture_);
}

namespace {

// Hands a twin to the spares while its renderer is the one open.
void Park(std::unique_ptr<Texture> twin, uint32_t renderer) {
  Spares& pool = SparePool();
  if (!twin || renderer != pool.renderer || !Display::current()) return;
  if (pool.list.capacity() < Texture::kSpareTwins) pool.list.reserve(Texture::kSpareTwins);
  if (pool.list.size() >= Texture::kSpareTwins) pool.list.erase(pool.list.begin());
  pool.list.push_back(std::move(twin));
}

}  // namespace

void Texture::DropTwins() const {
  for (size_t i = 0; i < tintCount_; ++i) {
    Park(std::move(tints_[i].texture), tints_[i].renderer);
    tints_[i] = Tint{};
  }
  tintCount_ = 0;
}

std::unique_ptr<Texture> Texture::Readable(int width, int height, uint32_t** pixels, int* pitch) {
  Display* d = Display::current();
  if (!d || !d->renderer() || !d->software() || width <= 0 || height <= 0) return nullptr;
  // On the software renderer a streaming texture is a plain surface that stays where it is:
  // locking hands out its own pixels, and unlocking copies nothing.
  SDL_Texture* t = SDL_CreateTexture(d->renderer(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!t) return nullptr;
  void* px = nullptr;
  int bytes = 0;
  if (SDL_LockTexture(t, nullptr, &px, &bytes) != 0 || !px) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_UnlockTexture(t);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  std::unique_ptr<Texture> out(new Texture());
  out->texture_ = t;
  out->width_ = width;
  out->height_ = height;
  out->pixels_ = static_cast<const uint32_t*>(px);
  out->pitch_ = bytes / 4;
  out->readable_ = true;
  *pixels = static_cast<uint32_t*>(px);
  *pitch = bytes / 4;
  return out;
}

namespace {

// The surface in 32-bit ARGB: itself, or a converted copy the caller frees.
SDL_Surface* AsArgb(SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_ARGB8888
             ? s
             : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

}  // namespace

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, bool turnable) {
  Display* d = Display::current();
  if (!d || !d->renderer() || !surface) return nullptr;
  std::unique_ptr<Texture> out;
  bool keep = turnable && surface->w * surface->h <= kCpuCopyMaxPixels && d->software();
  if (d->software()) {
    uint32_t* own = nullptr;
    int ownPitch = 0;
    out = Readable(surface->w, surface->h, &own, &ownPitch);
    if (out) {
      out->keepPremultiplied_ = keep;
      if (!out->Refill(surface)) out.reset();
    }
    if (out) return out;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(d->renderer(), surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  out.reset(new Texture());
  out->texture_ = t;
  out->width_ = surface->w;
  out->height_ = surface->h;
  out->keepPremultiplied_ = keep;
  bool alpha = surface->format->Amask != 0;
  if ((surface->w * surface->h >= kBandMinPixels && alpha) || keep) {
    if (SDL_Surface* argb = AsArgb(surface)) {
      if (SDL_LockSurface(argb) == 0) {
        out->Derive(static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4, alpha);
        SDL_UnlockSurface(argb);
      }
      if (argb != surface) SDL_FreeSurface(argb);
    }
  }
  return out;
}

bool Texture::Refill(SDL_Surface* surface) {
  if (!readable_ || !surface || surface->w != width_ || surface->h != height_) return false;
  SDL_Surface* argb = AsArgb(surface);
  if (!argb) return false;
  bool ok = SDL_LockSurface(argb) == 0;
  if (ok) {
    soft::CopyAll({writablePixels(), pitch_, width_, height_},
                  {static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4, argb->w, argb->h});
    SDL_UnlockSurface(argb);
    Derive(pixels_, pitch_, surface->format->Amask != 0);
  }
  if (argb != surface) SDL_FreeSurface(argb);
  return ok;
}

void Texture::PixelsChanged() {
  if (pixels_) Derive(pixels_, pitch_, true);
}

void Texture::Derive(const uint32_t* px, int pitch, bool alpha) {
  // Twins made from other pixels would show them.
  DropTwins();
  mirror_.reset();
  mirrorTried_ = false;
  int area = width_ * height_;
  // Big pictures (sky layers, floors) are mostly solid or empty: knowing where lets the
  // painter copy the solid middle without blending and skip the empty margins.
  if (area >= kBandMinPixels && alpha)
    FindBands(px, width_, height_, pitch, bands_);
  else
    bands_.clear();
  premultipliedFresh_ = false;
}

const uint32_t* Texture::premultiplied() const {
  if (premultipliedFresh_) return premultiplied_.data();
  if (!keepPremultiplied_ || !pixels_ || width_ <= 0 || height_ <= 0) return nullptr;
  premultiplied_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      uint32_t v = pixels_[static_cast<ptrdiff_t>(y) * pitch_ + x];
      uint32_t a = v >> 24;
      uint32_t r = ((v >> 16) & 255) * a / 255, g = ((v >> 8) & 255) * a / 255,
               b = (v & 255) * a / 255;
      premultiplied_[static_cast<size_t>(y * width_ + x)] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  premultipliedFresh_ = true;
  return premultiplied_.data();
}

void Texture::FindBands(const uint32_t* pixels, int width, int height, int pitch,
                        std::vector<Band>& result) {
  // Worked out in storage kept between calls, then handed over in one piece: a texture's
  // own list takes one allocation at most, none when it is cut again.
  static std::vector<Band> out;
  out.clear();
  // Least and most cover of each column over a run of rows.
  static std::vector<uint8_t> lo, hi;
  if (lo.size() < static_cast<size_t>(width)) {
    lo.resize(static_cast<size_t>(width));
    hi.resize(static_cast<size_t>(width));
  }
  for (int y0 = 0; y0 < height; y0 += kBandRows) {
    int y1 = std::min(height, y0 + kBandRows);
    std::fill(lo.begin(), lo.begin() + width, 255);
    std::fill(hi.begin(), hi.begin() + width, 0);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
      for (int x = 0; x < width; ++x) {
        auto a = static_cast<uint8_t>(row[x] >> 24);
        lo[static_cast<size_t>(x)] = std::min(lo[static_cast<size_t>(x)], a);
        hi[static_cast<size_t>(x)] = std::max(hi[static_cast<size_t>(x)], a);
      }
    }
    Band b{y0, y1, 0, 0, 0, 0};
    int x = 0;
    while (x < width && hi[static_cast<size_t>(x)] == 0) ++x;
    if (x == width) continue;  // nothing drawn on these rows
    b.x0 = x;
    b.x1 = width;
    while (b.x1 > b.x0 && hi[static_cast<size_t>(b.x1 - 1)] == 0) --b.x1;
    for (int run = b.x0; run < b.x1;) {
      if (lo[static_cast<size_t>(run)] != 255) {
        ++run;
        continue;
      }
      int end = run;
      while (end < b.x1 && lo[static_cast<size_t>(end)] == 255) ++end;
      if (end - run > b.ox1 - b.ox0) b.ox0 = run, b.ox1 = end;
      run = end;
    }
    // A short solid run saves less than the extra copies cost.
    if (b.ox1 - b.ox0 < 32) b.ox0 = b.ox1 = b.x0;
    if (!out.empty()) {
      Band& p = out.back();
      if (p.y1 == b.y0 && p.x0 == b.x0 && p.x1 == b.x1 && p.ox0 == b.ox0 && p.ox1 == b.ox1) {
        p.y1 = b.y1;
        continue;
      }
    }
    out.push_back(b);
  }
  result.assign(out.begin(), out.end());
}

std::unique_ptr<Texture> Texture::Readable(int width, int height) {
  uint32_t* px = nullptr;
  int pitch = 0;
  return Readable(width, height, &px, &pitch);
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
  std::unique_ptr<Texture> out;
  if (pixels_) {
    uint32_t* px = nullptr;
    int pitch = 0;
    out = Readable(width_, height_, &px, &pitch);
    soft::Mod m{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    if (out)
      soft::Modulated({pixels_, pitch_, width_, height_}, {px, pitch, width_, height_}, m, mirror);
  }
  if (!out && rgba == 0xFFFFFFFFu) out = CopyByRenderer(mirror);
  if (!out) return nullptr;
  out->bands_ = bands_;
  if (mirror)
    for (Band& b : out->bands_)
      b = {b.y0, b.y1, width_ - b.x1, width_ - b.x0, width_ - b.ox1, width_ - b.ox0};
  return out;
}

std::unique_ptr<Texture> Texture::Duplicate(int x, int y, int w, int h) const {
  Display* d = Display::current();
  x = std::max(x, 0), y = std::max(y, 0);
  w = std::min(w, width_ - x), h = std::min(h, height_ - y);
  if (!d || !d->renderer() || !texture_ || w <= 0 || h <= 0) return nullptr;
  if (!pixels_) {
    SDL_Rect part{x, y, w, h};
    return CopyByRenderer(false, &part);
  }
  uint32_t* px = nullptr;
  int pitch = 0;
  std::unique_ptr<Texture> out = Readable(w, h, &px, &pitch);
  if (!out) return nullptr;
  soft::CopyAll({px, pitch, w, h},
                {pixels_ + static_cast<ptrdiff_t>(y) * pitch_ + x, pitch_, w, h});
  out->keepPremultiplied_ = keepPremultiplied_;
  out->Derive(px, pitch, true);
  return out;
}

std::unique_ptr<Texture> Texture::CopyByRenderer(bool mirror, const SDL_Rect* part) const {
  Display* d = Display::current();
  SDL_Renderer* r = d->renderer();
  Uint32 format = 0;
  SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
  const int w = part ? part->w : width_, h = part ? part->h : height_;
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(r);
  SDL_Rect clip;
  SDL_bool clipped = SDL_RenderIsClipEnabled(r);
  SDL_RenderGetClipRect(r, &clip);
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  SDL_GetTextureColorMod(texture_, &cr, &cg, &cb);
  SDL_GetTextureAlphaMod(texture_, &ca);
  // Without blending the copy takes every pixel as it is, alpha included.
  bool ok = SDL_SetRenderTarget(r, t) == 0;
  if (ok) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    ok = SDL_RenderCopyEx(r, texture_, part, nullptr, 0, nullptr,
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
  out->width_ = w;
  out->height_ = h;
  return out;
}

const Texture* Texture::MirroredX() const {
  if (!mirrorTried_) {
    mirrorTried_ = true;
    mirror_ = Copy(true);
  }
  return mirror_.get();
}

void Texture::SeeThroughBands(uint32_t rgba) {
  // A see-through tint leaves nothing solid.
  if ((rgba & 0xFF) != 0xFF)
    for (Band& b : bands_) b.ox0 = b.ox1 = b.x0;
}

void Texture::FillTint(Texture& twin, uint32_t rgba) const {
  soft::Mod m{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
              static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
  // Locking lets the renderer finish any copy of the old pixels it still has queued.
  void* px = nullptr;
  int bytes = 0;
  if (SDL_LockTexture(twin.texture_, nullptr, &px, &bytes) == 0) SDL_UnlockTexture(twin.texture_);
  soft::Modulated({pixels_, pitch_, width_, height_},
                  {twin.writablePixels(), twin.pitch_, width_, height_}, m, false);
  twin.bands_.assign(bands_.begin(), bands_.end());
  twin.SeeThroughBands(rgba);
}

std::unique_ptr<Texture> Texture::MakeTint(uint32_t rgba) const {
  std::vector<std::unique_ptr<Texture>>& spares = SparePool().list;
  for (size_t i = spares.size(); i-- > 0;) {
    Texture& t = *spares[i];
    if (t.width_ != width_ || t.height_ != height_) continue;
    std::unique_ptr<Texture> out = std::move(spares[i]);
    spares.erase(spares.begin() + static_cast<ptrdiff_t>(i));
    FillTint(*out, rgba);
    return out;
  }
  std::unique_ptr<Texture> out = Copy(false, rgba);
  if (out) out->SeeThroughBands(rgba);
  return out;
}

const Texture* Texture::SteadyTint(uint32_t rgba) const {
  if (rgba == 0xFFFFFFFFu || bands_.empty() || !pixels_) return nullptr;
  int64_t frame = Time::frameCount;
  Tint* begin = tints_.data();
  Tint* end = begin + tintCount_;
  Tint* it = std::find_if(begin, end, [&](const Tint& t) { return t.rgba == rgba; });
  if (it == end) {
    // Full: the tint used least lately goes (a colour fade asks for a new one every frame).
    if (tintCount_ == kMaxTints) {
      it = std::min_element(begin, end,
                            [](const Tint& a, const Tint& b) { return a.last < b.last; });
      Park(std::move(it->texture), it->renderer);
    } else {
      it = &tints_[tintCount_++];
    }
    *it = {rgba, SparePool().renderer, frame, frame, nullptr};
    return nullptr;
  }
  // A tint that skipped a frame is changing or flickering: start counting again.
  if (it->last + 1 < frame || frame < it->since) it->since = frame;
  it->last = frame;
  if (!it->texture && frame - it->since >= kTintSettleFrames) {
    // A shade no longer shown (the stairs of the stage before) gives its twin to the new
    // one, filled again in place: a new stage's shades make no new pictures.
    Tint* gone = nullptr;
    for (Tint* t = begin; t != end; ++t)
      if (t->texture && t->renderer == SparePool().renderer && t->last + kTintGoneFrames < frame &&
          (!gone || t->last < gone->last))
        gone = t;
    if (gone) {
      FillTint(*gone->texture, rgba);
      it->texture = std::move(gone->texture);
    } else {
      it->texture = MakeTint(rgba);
    }
    it->renderer = SparePool().renderer;
  }
  return it->texture.get();
}

size_t Texture::bytes() const {
  size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4 +
             premultiplied_.capacity() * sizeof(uint32_t);
  if (mirror_) n += mirror_->bytes();
  for (size_t i = 0; i < tintCount_; ++i)
    if (tints_[i].texture) n += tints_[i].texture->bytes();
  return n;
}

}  // namespace engine
