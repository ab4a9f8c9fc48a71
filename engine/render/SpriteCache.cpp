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
  // Textures made for a size a sprite rested at, newest last; a few per sprite.
  struct Exact {
    int width = 0;
    int height = 0;
    std::unique_ptr<Texture> texture;
  };
  std::unordered_map<const Sprite*, std::vector<Exact>> exact;
  size_t rasterisations = 0;
  uint64_t generation = 1;
  int64_t budgetFrame = -1;  // frame the exact-size budget below counts for
  int budgetUsed = 0;
  int64_t refusedFrame = -1;  // last frame a picture was left for later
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
      S().exact.clear();
      ++S().generation;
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
  RasterKey key = sp.builtin_ == 1   ? RasterKey{Sprite::Placeholder().get(), 0, 0}
                  : sp.builtin_ == 2 ? RasterKey{Sprite::Disc().get(), 0, 0}
                  : !sp.svg_.empty() ? RasterKey{&sp, w, h}
                                     : RasterKey{&sp, 0, 0};
  if (auto it = st.textures.find(key); it != st.textures.end()) return it->second.get();
  SDL_Surface* surf = nullptr;
  if (sp.builtin_ == 1)
    surf = MakePlaceholder();
  else if (sp.builtin_ == 2)
    surf = MakeDisc();
  else if (!sp.svg_.empty())
    surf = Decode(sp.svg_, true, w, h);
  else if (!sp.bitmap_.empty())
    surf = Decode(sp.bitmap_, false, 0, 0);
  if (!surf) {
    if (sp.builtin_ == 1) return nullptr;
    return Raster(*Sprite::Placeholder(), 0, 0);
  }
  ++st.rasterisations;
  auto tex = Texture::FromSurface(surf, true);
  SDL_FreeSurface(surf);
  if (tex && sp.builtin_ == 1) SDL_SetTextureScaleMode(tex->sdl(), SDL_ScaleModeNearest);
  const Texture* raw = tex.get();
  st.textures[key] = std::move(tex);
  return raw;
}

const Texture* SpriteCache::RasterExact(const Sprite& sp, int w, int h) {
  State& st = S();
  if (!Display::current() || !Display::current()->renderer()) return nullptr;
  if (!sp.builtin_ && sp.svg_.empty()) return Raster(sp, w, h);
  // A size step of the same width serves as well.
  if (auto it = st.textures.find(RasterKey{&sp, w, h}); it != st.textures.end())
    return it->second.get();
  std::vector<State::Exact>& list = st.exact[&sp];
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].width == w && list[i].height == h) {
      std::rotate(list.begin() + static_cast<std::ptrdiff_t>(i),
                  list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end());
      return list.back().texture.get();
    }
  if (st.budgetFrame != Time::frameCount) {
    st.budgetFrame = Time::frameCount;
    st.budgetUsed = 0;
  }
  if (st.budgetUsed > 0 && st.budgetUsed + w * h > kExactPixelsPerFrame) {
    st.refusedFrame = Time::frameCount;
    return nullptr;
  }
  st.budgetUsed += w * h;
  SDL_Surface* surf = Decode(sp.svg_, true, w, h);
  if (!surf) return Raster(sp, w, h);
  ++st.rasterisations;
  auto tex = Texture::FromSurface(surf, true);
  SDL_FreeSurface(surf);
  if (!tex) return nullptr;
  if (list.size() >= kExactPerSprite) {
    // Someone may still hold the oldest one: tell every holder to ask again.
    list.erase(list.begin());
    ++st.generation;
  }
  list.push_back({w, h, std::move(tex)});
  return list.back().texture.get();
}

bool SpriteCache::overBudget() {
  const State& st = S();
  return st.refusedFrame == Time::frameCount;
}

size_t SpriteCache::exactTextureCount() {
  size_t n = 0;
  for (const auto& [path, list] : S().exact) n += list.size();
  return n;
}

void SpriteCache::Clear() {
  State& st = S();
  st.sprites.clear();
  st.textures.clear();
  st.exact.clear();
  st.rasterisations = 0;
  ++st.generation;
}

size_t SpriteCache::textureCount() {
  return S().textures.size();
}
size_t SpriteCache::rasterisations() {
  return S().rasterisations;
}

}  // namespace engine

namespace engine {
uint64_t SpriteCache::generation() {
  return S().generation;
}
}  // namespace engine
