#include "engine/render/SpriteCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/AheadWork.hpp"
#include "engine/core/AssetRoot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

// A raster of one sprite at one size; builtin pictures have one size only.
struct RasterKey {
  const Sprite* sprite = nullptr;
  int width = 0;
  int height = 0;
  bool operator==(const RasterKey&) const = default;
};
struct RasterKeyHash {
  size_t operator()(const RasterKey& k) const {
    size_t h = std::hash<const void*>()(k.sprite);
    h ^= static_cast<size_t>(k.width) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.height) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    return h;
  }
};

struct State {
  std::string root;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  // Keyed without text, so a look-up costs no allocation.
  std::unordered_map<RasterKey, std::unique_ptr<Texture>, RasterKeyHash> textures;
  size_t rasterisations = 0;
  size_t filesRead = 0;
  uint64_t generation = 1;
  int64_t budgetFrame = -1;  // frame the exact-size budget below counts for
  int budgetUsed = 0;
  int64_t refusedFrame = -1;  // last frame a picture was left for later
  int64_t sweptFrame = 0;
  std::vector<const Sprite*> holding;  // sprites with pictures, for the sweep
  size_t budget = 0;                   // bytes, or 0 for screens' worth
  size_t bytes = 0;                    // the sprites' pictures' bytes as last counted
  size_t budgetDrops = 0;
  size_t sparesDropped = 0;
  struct Candidate {
    int64_t used;
    size_t bytes;
    const Sprite* sprite;
    int width, height;
  };
  std::vector<Candidate> candidates;  // kept for its storage
  bool hooked = false;
};

State& S() {
  static State s;
  if (s.root.empty()) {
    s.root = (AssetRoot() / "sprites").string();
  }
  if (!s.hooked) {
    s.hooked = true;
    Display::OnRendererClosing([] {
      S().textures.clear();
      SpriteCache::DropPictures();
    });
  }
  return s;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::char_traits<char>::length(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

SDL_Surface* Decode(const std::string& bytes, bool svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (s && (s->w <= 0 || s->h <= 0)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

SDL_Surface* MakePlaceholder() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      px[y * (s->pitch / 4) + x] = ((x / 4 + y / 4) % 2) ? 0xFFFF00FFu : 0xFF200020u;
  return s;
}

SDL_Surface* MakeDisc() {
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  float r = n * 0.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      float a = std::clamp(r - d, 0.f, 1.f);
      px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(a * 255.f) << 24) | 0x00FFFFFFu;
    }
  return s;
}

}  // namespace

void SpriteCache::SetRoot(std::string dir) {
  S().root = std::move(dir);
}

std::string SpriteCache::Resolve(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return S().root + "/" + path;
}

std::shared_ptr<Sprite> SpriteCache::Load(const std::string& path) {
  State& st = S();
  if (auto it = st.sprites.find(path); it != st.sprites.end()) return it->second;
  auto sp = std::make_shared<Sprite>();
  sp->path_ = path;
  std::string full = Resolve(path);
  ++st.filesRead;
  std::string bytes;
  bool svg = EndsWith(path, ".svg");
  std::string why;
  if (!ReadFile(full, bytes)) {
    why = "file not found";
  } else {
    // Decoding at the natural size tells us the picture's own size and whether it parses.
    SDL_Surface* s = Decode(bytes, svg, 0, 0);
    if (!s) {
      why = std::string("cannot decode (") + IMG_GetError() + ")";
    } else {
      sp->pixelSize_ = {static_cast<float>(s->w), static_cast<float>(s->h)};
      SDL_FreeSurface(s);
      (svg ? sp->svg_ : sp->bitmap_) = std::move(bytes);
    }
  }
  if (!why.empty()) {
    Debug::LogError("cannot load sprite '" + full + "': " + why + "; drawing a placeholder");
    sp->placeholder_ = true;
    sp->builtin_ = 1;
    sp->pixelSize_ = {64, 64};
  }
  st.sprites[path] = sp;
  return sp;
}

const Texture* SpriteCache::Raster(const Sprite& sp, int w, int h) {
  State& st = S();
  if (!Display::current() || !Display::current()->renderer()) return nullptr;
  if (!sp.builtin_ && !sp.svg_.empty()) return ForWidth(sp, static_cast<float>(w), false);
  (void)h;
  RasterKey key = sp.builtin_ == 1   ? RasterKey{Sprite::Placeholder().get(), 0, 0}
                  : sp.builtin_ == 2 ? RasterKey{Sprite::Disc().get(), 0, 0}
                                     : RasterKey{&sp, 0, 0};
  if (auto it = st.textures.find(key); it != st.textures.end()) return it->second.get();
  SDL_Surface* surf = nullptr;
  if (sp.builtin_ == 1)
    surf = MakePlaceholder();
  else if (sp.builtin_ == 2)
    surf = MakeDisc();
  else if (!sp.bitmap_.empty())
    surf = Decode(sp.bitmap_, false, 0, 0);
  if (!surf) {
    if (sp.builtin_ == 1) return nullptr;
    return Raster(*Sprite::Placeholder(), 0, 0);
  }
  ++st.rasterisations;
  if (onRaster) onRaster(sp, surf->w, surf->h);
  auto tex = Texture::FromSurface(surf, true);
  SDL_FreeSurface(surf);
  if (tex && sp.builtin_ == 1) SDL_SetTextureScaleMode(tex->sdl(), SDL_ScaleModeNearest);
  const Texture* raw = tex.get();
  st.textures[key] = std::move(tex);
  return raw;
}

// Whether a picture is within a pixel of the size a sprite is drawn at `wanted` pixels wide,
// so the painter copies it unscaled (it allows a pixel either way, both ways).
static bool CloseTo(int width, int height, float wanted, float aspect) {
  constexpr float kNear = 0.9f;  // (a hair under the painter's pixel, for rounding)
  return std::fabs(static_cast<float>(width) - wanted) <= kNear &&
         std::fabs(static_cast<float>(height) - wanted * aspect) <= kNear;
}

// Drops the picture of a sprite handed out least lately, unless that was in this frame.
bool SpriteCache::DropOldest(const Sprite& sp, int64_t frame) {
  auto& list = sp.rasters_;
  auto oldest = std::min_element(list.begin(), list.end(),
                                 [](const auto& a, const auto& b) { return a.used < b.used; });
  if (oldest == list.end() || oldest->used == frame) return false;
  State& st = S();
  st.bytes -= std::min(st.bytes, oldest->bytes);
  list.erase(oldest);
  // Someone may still hold it: tell every holder to ask again.
  ++st.generation;
  return true;
}

// What a new picture of this size holds: its pixels (a premultiplied copy comes only when
// it is first drawn turned, and is counted at the end of that frame).
static size_t ExpectedBytes(int w, int h) {
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

void SpriteCache::MakeRoom(size_t incoming, int64_t frame) {
  State& st = S();
  const size_t budget = pictureBudget();
  // Spare twins are pictures' memory too, kept only to be filled again: they go first.
  size_t spares = Texture::spareBytes();
  while (spares > 0 && st.bytes + spares + incoming > budget) {
    const size_t freed = Texture::DropOldestSpare();
    if (freed == 0 && Texture::spareTwins() == 0) break;
    spares -= std::min(spares, freed);
    ++st.sparesDropped;
  }
  if (st.bytes + spares + incoming <= budget) return;
  incoming += spares;
  auto& c = st.candidates;
  c.clear();
  for (const auto& [path, sp] : st.sprites)
    for (const auto& r : sp->rasters_) {
      // (A hold further off than it can be is from before time was reset.)
      bool held = r.heldUntil > frame && r.heldUntil - frame <= kPreparedHoldFrames;
      if (r.used != frame && !held) c.push_back({r.used, r.bytes, sp.get(), r.width, r.height});
    }
  // Least lately first; of the same frame, the biggest first, so fewer go.
  std::sort(c.begin(), c.end(), [](const State::Candidate& a, const State::Candidate& b) {
    return a.used != b.used ? a.used < b.used : a.bytes > b.bytes;
  });
  bool dropped = false;
  for (const State::Candidate& k : c) {
    if (st.bytes + incoming <= budget) break;
    auto& list = k.sprite->rasters_;
    auto it = std::find_if(list.begin(), list.end(), [&](const Sprite::Raster& r) {
      return r.width == k.width && r.height == k.height;
    });
    if (it == list.end()) continue;
    st.bytes -= std::min(st.bytes, it->bytes);
    list.erase(it);
    ++st.budgetDrops;
    dropped = true;
  }
  if (dropped) ++st.generation;
}

void SpriteCache::Recount() {
  State& st = S();
  st.bytes = 0;
  for (const auto& [path, sp] : st.sprites)
    for (auto& r : sp->rasters_) {
      r.bytes = r.texture ? r.texture->bytes() : 0;
      st.bytes += r.bytes;
    }
}

// Rasterises a vector sprite at this size into its pictures, dropping the one used least
// lately past the limit; null (and nothing changed) if the picture does not decode.
const Texture* SpriteCache::MakeRaster(const Sprite& sp, int w, int h, bool exact) {
  State& st = S();
  int64_t frame = Time::frameCount;
  // Room first, so the new pixels can take the place of old ones in the heap.
  MakeRoom(ExpectedBytes(w, h), frame);
  SDL_Surface* surf = Decode(sp.svg_, true, w, h);
  if (!surf) return nullptr;
  ++st.rasterisations;
  if (onRaster) onRaster(sp, w, h);
  auto tex = Texture::FromSurface(surf, true);
  SDL_FreeSurface(surf);
  if (!tex) return nullptr;
  auto& list = sp.rasters_;
  // (Pictures all shown in this frame stay: the sprite is over its count for a while.)
  if (list.size() >= kRastersPerSprite) DropOldest(sp, frame);
  // Room for a sprite's usual count at once: its sizes come one at a time, each in a frame.
  if (list.capacity() < kRastersPerSprite) list.reserve(kRastersPerSprite);
  size_t bytes = tex->bytes();
  list.push_back({w, h, std::move(tex), frame, exact, bytes});
  st.bytes += bytes;
  return list.back().texture.get();
}

const Texture* SpriteCache::ForWidth(const Sprite& sp, float wanted, bool settled) {
  State& st = S();
  if (!Display::current() || !Display::current()->renderer()) return nullptr;
  if (sp.builtin_ || sp.svg_.empty()) return Raster(sp, 0, 0);
  int64_t frame = Time::frameCount;
  sp.drawn_ = frame;
  float aspect = sp.pixelSize_.x > 0 ? sp.pixelSize_.y / sp.pixelSize_.x : 1.f;
  // (The height from the wanted width itself, so the picture is close to the drawn size.)
  int w = std::clamp(static_cast<int>(std::lround(wanted)), 1, 4096);
  int h = std::clamp(static_cast<int>(std::lround(wanted * aspect)), 1, 4096);
  auto& list = sp.rasters_;
  auto hand = [&](size_t i, bool exact) {
    list[i].used = frame;
    sp.lastIndex_ = static_cast<int>(i);
    sp.lastExact_ = exact;
    return list[i].texture.get();
  };
  auto make = [&](int mw, int mh, bool exact) -> const Texture* {
    const Texture* t = MakeRaster(sp, mw, mh, exact);
    if (t) {
      sp.lastIndex_ = static_cast<int>(list.size()) - 1;
      sp.lastExact_ = exact;
    }
    return t;
  };
  // Within a pixel of the size it is copied unscaled: as good as one of its own.
  for (size_t i = 0; i < list.size(); ++i)
    if (CloseTo(list[i].width, list[i].height, wanted, aspect)) return hand(i, true);
  // The first picture is made at the size shown: a sprite mostly rests at the size it
  // appears at (a figure, a platform), so it rarely needs another. Tiny ones get a step.
  if (list.empty()) {
    if (w < 16) {
      int rw = Sprite::RasterWidth(wanted);
      int rh = std::max(1, static_cast<int>(std::lround(static_cast<float>(rw) * aspect)));
      if (const Texture* t = make(rw, rh, false)) return t;
    } else if (const Texture* t = make(w, h, true)) {
      return t;
    }
    return Raster(*Sprite::Placeholder(), 0, 0);
  }
  // A width that rested gets its own picture; many sprites come to rest together after a
  // zoom, so a few are rasterised per frame and the others wait their turn.
  // (Tiny ones are drawn from their size step.)
  if (settled && w >= 16 && CloseTo(w, h, wanted, aspect)) {
    if (st.budgetFrame != frame) {
      st.budgetFrame = frame;
      st.budgetUsed = 0;
    }
    // The picture in hand serves meanwhile, so these wait for a frame with time to spare,
    // in the one budget of work done ahead (a big one takes several milliseconds).
    if ((st.budgetUsed == 0 || st.budgetUsed + w * h <= kExactPixelsPerFrame) &&
        AheadWork::MayStart(&st)) {
      AheadWork::Timed timed;
      st.budgetUsed += w * h;
      if (const Texture* t = make(w, h, true)) return t;
    } else {
      st.refusedFrame = frame;
    }
  }
  // While the size moves (a zoom, a pop), a picture in hand serves as long as it is not
  // much smaller nor far bigger than wanted: the smallest one not smaller, else the biggest.
  int best = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    float k = static_cast<float>(list[i].width) / std::max(wanted, 1.f);
    if (k < Sprite::kKeepSmaller || k > Sprite::kKeepBigger) continue;
    if (best < 0) {
      best = static_cast<int>(i);
      continue;
    }
    int bw = list[static_cast<size_t>(best)].width, iw = list[i].width;
    bool better =
        static_cast<float>(bw) < wanted ? iw > bw : (static_cast<float>(iw) >= wanted && iw < bw);
    if (better) best = static_cast<int>(i);
  }
  if (best >= 0) return hand(static_cast<size_t>(best), false);
  // Nothing in reach: a size step (tiny widths may find theirs made already).
  int rw = Sprite::RasterWidth(wanted);
  int rh = std::max(1, static_cast<int>(std::lround(static_cast<float>(rw) * aspect)));
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].width == rw && list[i].height == rh) return hand(i, false);
  // With a picture in hand this is work done ahead too: a zoom brings many sprites out of
  // reach at once, so past the frame's share the nearest one serves, stretched, for a frame.
  // Not one blown up past twice its size, though: that shows as blocks (a picture made small
  // in battle, then opened big on a card), and a step that size is cheap.
  if (!list.empty()) {
    size_t nearest = 0;
    auto off = [wanted](int width) {
      return std::fabs(std::log(static_cast<float>(width) / std::max(wanted, 1.f)));
    };
    for (size_t i = 1; i < list.size(); ++i)
      if (off(list[i].width) < off(list[nearest].width)) nearest = i;
    bool blocky = static_cast<float>(list[nearest].width) * kMostStretch < wanted;
    if (!blocky && !AheadWork::MayStart(&st)) return hand(nearest, false);
  }
  AheadWork::Timed timed;
  if (const Texture* t = make(rw, rh, false)) return t;
  // (Making room may have taken the rest.)
  if (list.empty()) return Raster(*Sprite::Placeholder(), 0, 0);
  return hand(0, false);
}

bool SpriteCache::Prepare(const Sprite& sp, float wanted, bool turned) {
  if (!Display::current() || !Display::current()->renderer()) return false;
  if (sp.builtin_ || sp.svg_.empty()) return false;
  const int64_t frame = Time::frameCount;
  sp.drawn_ = frame;
  float aspect = sp.pixelSize_.x > 0 ? sp.pixelSize_.y / sp.pixelSize_.x : 1.f;
  // (The height from the wanted width itself, so the picture is close to the drawn size.)
  int w = std::clamp(static_cast<int>(std::lround(wanted)), 1, 4096);
  int h = std::clamp(static_cast<int>(std::lround(wanted * aspect)), 1, 4096);
  auto keep = [&](Sprite::Raster& r) {
    r.used = frame;
    r.heldUntil = frame + kPreparedHoldFrames;
    if (turned && r.texture && !r.texture->hasPremultiplied() && r.texture->premultiplied()) {
      State& st = S();
      const size_t bytes = r.texture->bytes();
      st.bytes += bytes - std::min(bytes, r.bytes);
      r.bytes = bytes;
    }
  };
  for (auto& r : sp.rasters_)
    if (CloseTo(r.width, r.height, wanted, aspect)) {
      keep(r);
      return false;
    }
  // (Tiny ones are drawn from their size step, as when shown.)
  bool exact = w >= 16;
  if (!exact) {
    w = Sprite::RasterWidth(wanted);
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * aspect)));
    for (auto& r : sp.rasters_)
      if (r.width == w && r.height == h) {
        keep(r);
        return false;
      }
  }
  if (!MakeRaster(sp, w, h, exact)) return false;
  keep(sp.rasters_.back());
  return true;
}

bool SpriteCache::overBudget() {
  const State& st = S();
  return st.refusedFrame == Time::frameCount;
}

void SpriteCache::EndFrame() {
  State& st = S();
  int64_t frame = Time::frameCount;
  if (frame < st.sweptFrame) st.sweptFrame = frame;  // time was reset
  if (frame - st.sweptFrame < 60) {
    MakeRoom(0, frame);
    return;
  }
  st.sweptFrame = frame;
  st.holding.clear();
  bool dropped = false;
  for (auto& [path, sp] : st.sprites) {
    auto& list = sp->rasters_;
    while (list.size() > kRastersPerSprite && DropOldest(*sp, frame)) {
    }
    if (list.empty()) continue;
    if (sp->drawn_ > frame) sp->drawn_ = frame;  // (a frame counter that restarted)
    // Sizes it is no longer shown at (a zoom long over) go; its latest one stays.
    int64_t latest = 0;
    for (auto& r : list) {
      if (r.used > frame) r.used = frame;
      latest = std::max(latest, r.used);
    }
    size_t before = list.size();
    std::erase_if(list, [&](const Sprite::Raster& r) {
      return r.used != latest && frame - r.used >= kStalePictureFrames;
    });
    dropped = dropped || list.size() != before;
    st.holding.push_back(sp.get());
  }
  if (st.holding.size() <= kMostSprites) {
    if (dropped) ++st.generation;
    Recount();
    MakeRoom(0, frame);
    return;
  }
  // Past the limit, the sprites drawn least lately lose their pictures, if they have not
  // been drawn for a while: what the last stages left behind goes, what keeps coming back
  // (a result screen, the hero) stays however long it was away.
  std::sort(st.holding.begin(), st.holding.end(),
            [](const Sprite* a, const Sprite* b) { return a->drawn_ < b->drawn_; });
  size_t excess = st.holding.size() - kMostSprites;
  for (size_t i = 0; i < excess && frame - st.holding[i]->drawn_ >= kIdleFrames; ++i) {
    st.holding[i]->rasters_.clear();
    dropped = true;
  }
  if (dropped) ++st.generation;
  Recount();
  MakeRoom(0, frame);
}

void SpriteCache::SetPictureBudget(size_t bytes) {
  S().budget = bytes;
}
size_t SpriteCache::pictureBudget() {
  if (S().budget) return S().budget;
  const Display* d = Display::current();
  size_t screen = d ? static_cast<size_t>(std::max(d->width(), 1)) *
                          static_cast<size_t>(std::max(d->height(), 1)) * 4
                    : size_t{540 * 960 * 4};
  return std::max(screen * kPictureBudgetScreens, kPictureBudgetFloor);
}
size_t SpriteCache::budgetDrops() {
  return S().budgetDrops;
}
size_t SpriteCache::sparesDropped() {
  return S().sparesDropped;
}

size_t SpriteCache::pictureBytes() {
  const State& st = S();
  size_t n = 0;
  for (const auto& [key, tex] : st.textures) n += tex ? tex->bytes() : 0;
  for (const auto& [path, sp] : st.sprites)
    for (const auto& r : sp->rasters_) n += r.texture ? r.texture->bytes() : 0;
  return n;
}

size_t SpriteCache::spritesWithPictures() {
  size_t n = 0;
  for (const auto& [path, sp] : S().sprites) n += sp->rasters_.empty() ? 0 : 1;
  return n;
}

size_t SpriteCache::exactTextureCount() {
  size_t n = 0;
  for (const auto& [path, sp] : S().sprites)
    for (const auto& r : sp->rasters_) n += r.exact ? 1 : 0;
  return n;
}

void SpriteCache::DropPictures() {
  State& st = S();
  for (auto& [path, sp] : st.sprites) sp->rasters_.clear();
  st.bytes = 0;
  ++st.generation;
}

void SpriteCache::Clear() {
  State& st = S();
  DropPictures();
  // A sprite still held (a kept figure) stays listed, so a later drop, such as the
  // renderer closing, still reaches the pictures it makes again; forgotten, they would
  // outlive their renderer.
  for (auto it = st.sprites.begin(); it != st.sprites.end();)
    it = it->second.use_count() > 1 ? std::next(it) : st.sprites.erase(it);
  st.textures.clear();
  st.rasterisations = 0;
  st.budgetDrops = 0;
  st.sparesDropped = 0;
  st.budget = 0;
  ++st.generation;
}

size_t SpriteCache::textureCount() {
  size_t n = S().textures.size();
  for (const auto& [path, sp] : S().sprites)
    for (const auto& r : sp->rasters_) n += r.exact ? 0 : 1;
  return n;
}
size_t SpriteCache::rasterisations() {
  return S().rasterisations;
}

void SpriteCache::ForEachPicture(PictureVisitor visit, void* context) {
  for (const auto& [path, sp] : S().sprites)
    for (const auto& r : sp->rasters_)
      visit(*sp, r.width, r.height, r.texture ? r.texture->bytes() : 0, r.used, context);
}

size_t SpriteCache::spritesLoaded() {
  return S().sprites.size();
}
size_t SpriteCache::sourceBytes() {
  size_t n = 0;
  for (const auto& [path, sp] : S().sprites) n += sp->svg_.capacity() + sp->bitmap_.capacity();
  return n;
}

size_t SpriteCache::filesRead() {
  return S().filesRead;
}

}  // namespace engine

namespace engine {
uint64_t SpriteCache::generation() {
  return S().generation;
}
}  // namespace engine
