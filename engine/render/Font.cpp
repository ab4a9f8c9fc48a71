#include "engine/render/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextRoom.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

constexpr int64_t kKeepFrames = 120;  // a text unused this long gives its picture back
// Pixel bytes of text pictures kept, in use and spare together: two screens' worth (a menu
// full of text holds about one), at least 4 MB. Past it, spare pictures go first, then the
// texts drawn least lately; texts drawn in this frame are never dropped, so a screen full
// of text can pass it for a while.
constexpr size_t kMinBudgetBytes = 4u << 20;
constexpr float kBudgetScreens = 2;
constexpr size_t kMaxTexts = 1024;
constexpr size_t kSlots = 4096;  // hash slots, a power of two well above kMaxTexts

// A picture text is drawn into; on a CPU display a spare one takes the next new text that
// fits, so a counter or a timer that keeps changing makes no new texture.
struct Picture {
  std::unique_ptr<Texture> texture;
  int entry = -1;  // the text it holds, -1 when spare
  int64_t freed = 0;
  size_t bytes() const {
    return static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
  }
};

struct Entry {
  std::string text;
  uint64_t key = 0;
  int px = 0;
  int style = 0;
  int width = 0, height = 0;
  int picture = -1;  // -1: the entry is free
  int64_t lastUsed = 0;
};

struct State {
  std::array<std::string, 4> files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};
  // Faces by style and size, opened on first use (a fixed table: a new size shown in a
  // frame adds no node); `tried` marks the ones opened or found missing.
  static constexpr int kMinPx = 4, kMaxPx = 400;
  std::array<TTF_Font*, 4 * (kMaxPx - kMinPx + 1)> faces{};
  std::array<bool, 4 * (kMaxPx - kMinPx + 1)> tried{};
  std::array<bool, 4> failed{};
  std::vector<Entry> entries;
  std::vector<int> freeEntries;
  std::vector<int> slots;  // open addressing by key: entry index or -1
  std::vector<Picture> pictures;
  std::string scratch;  // the font wants terminated strings
  size_t liveTexts = 0;
  size_t bytes = 0;
  int64_t frame = 0;
  size_t renders = 0;
  bool hooked = false;
};

void DropAllTexts();

State& S() {
  static State s;
  if (!s.hooked) {
    s.hooked = true;
    Display::OnRendererClosing([] { DropAllTexts(); });
  }
  return s;
}

int Clamp(int px) {
  return std::clamp(px, State::kMinPx, State::kMaxPx);
}
int StyleIndex(int style) {
  return std::clamp(style, 0, 3);
}

TTF_Font* Face(int style, int px) {
  State& s = S();
  style = StyleIndex(style);
  px = Clamp(px);
  const size_t at =
      static_cast<size_t>(style * (State::kMaxPx - State::kMinPx + 1) + px - State::kMinPx);
  if (s.tried[at]) return s.faces[at];
  TTF_Font* f = nullptr;
  if (!s.failed[static_cast<size_t>(style)]) {
    if (!TTF_WasInit()) TTF_Init();
    f = TTF_OpenFont(s.files[static_cast<size_t>(style)].c_str(), px);
    if (!f) {
      s.failed[static_cast<size_t>(style)] = true;
      Debug::LogError("cannot open font '" + s.files[static_cast<size_t>(style)] +
                      "': " + TTF_GetError() + "; text shows as blocks");
    }
  }
  s.tried[at] = true;
  s.faces[at] = f;
  return f;
}

uint64_t Key(std::string_view text, int px, int style) {
  uint64_t h = std::hash<std::string_view>{}(text);
  return h ^ (static_cast<uint64_t>(px) << 48) ^ (static_cast<uint64_t>(style) << 60) ^
         (static_cast<uint64_t>(px) * 0x9E3779B97F4A7C15ull);
}

int Find(std::string_view text, uint64_t key, int px, int style) {
  State& s = S();
  if (s.slots.empty()) return -1;
  for (size_t i = key & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
    int at = s.slots[i];
    if (at < 0) return -1;
    const Entry& e = s.entries[static_cast<size_t>(at)];
    if (e.key == key && e.px == px && e.style == style && e.text == text) return at;
  }
}

void Unlink(int index) {
  State& s = S();
  const uint64_t key = s.entries[static_cast<size_t>(index)].key;
  size_t i = key & (kSlots - 1);
  while (s.slots[i] != index) i = (i + 1) & (kSlots - 1);
  // Backward shift: later entries of the run move up so no lookup stops at the hole.
  for (size_t j = (i + 1) & (kSlots - 1);; j = (j + 1) & (kSlots - 1)) {
    int at = s.slots[j];
    if (at < 0) break;
    size_t home = s.entries[static_cast<size_t>(at)].key & (kSlots - 1);
    if (((j - home) & (kSlots - 1)) >= ((j - i) & (kSlots - 1))) {
      s.slots[i] = at;
      i = j;
    }
  }
  s.slots[i] = -1;
}

void FreePicture(Picture& p) {
  State& s = S();
  s.bytes -= p.bytes();
  p.texture.reset();
  p.entry = -1;
}

// The text gives its picture back: kept as a spare when it can be drawn into again.
void Release(int index) {
  State& s = S();
  Entry& e = s.entries[static_cast<size_t>(index)];
  Unlink(index);
  Picture& p = s.pictures[static_cast<size_t>(e.picture)];
  p.entry = -1;
  p.freed = s.frame;
  if (!p.texture->writablePixels()) FreePicture(p);
  e.picture = -1;
  s.freeEntries.push_back(index);
  --s.liveTexts;
}

size_t BudgetBytes() {
  const Vector2 screen = Painter::screenSize();
  return std::max(kMinBudgetBytes, static_cast<size_t>(kBudgetScreens * screen.x * screen.y * 4));
}

// Brings the bytes kept back under the budget: the spare picture freed longest ago first,
// then the text drawn least lately, but never one drawn in this frame.

void KeepToBudget() {
  State& s = S();
  const size_t budget = BudgetBytes();
  while (s.bytes > budget) {
    Picture* spare = nullptr;
    for (Picture& p : s.pictures)
      if (p.texture && p.entry < 0 && (!spare || p.freed < spare->freed)) spare = &p;
    if (spare) {
      FreePicture(*spare);
      continue;
    }
    int oldest = -1;
    for (size_t i = 0; i < s.entries.size(); ++i) {
      const Entry& e = s.entries[i];
      if (e.picture >= 0 && e.lastUsed < s.frame &&
          (oldest < 0 || e.lastUsed < s.entries[static_cast<size_t>(oldest)].lastUsed))
        oldest = static_cast<int>(i);
    }
    if (oldest < 0) return;
    Release(oldest);
  }
}

// Room for pictures a little longer than this one, so the next value of a counter fits.
int RoundUpWidth(int w) {
  int step = 8;
  while (step * 16 <= w) step *= 2;
  return (w + step - 1) / step * step;
}

// A new picture in the first free slot, as a spare.
int PutPicture(State& s, std::unique_ptr<Texture> t) {
  int at = -1;
  for (size_t i = 0; i < s.pictures.size() && at < 0; ++i)
    if (!s.pictures[i].texture) at = static_cast<int>(i);
  if (at < 0) {
    at = static_cast<int>(s.pictures.size());
    s.pictures.emplace_back();
  }
  Picture& p = s.pictures[static_cast<size_t>(at)];
  p.texture = std::move(t);
  p.entry = -1;
  s.bytes += p.bytes();
  return at;
}

// A picture of at least w×h to draw a new text into, without wasting much: the smallest
// spare one that fits, else the one of a text not drawn in this frame or the last (the
// least lately drawn of the smallest), else a new one. A counter rolling up a value a
// frame so takes turns with two or three pictures instead of holding every value for the
// keeping time.
int TakePicture(int w, int h) {
  State& s = S();
  const long need = static_cast<long>(w) * h;
  const long most = std::max(2 * need, 64L * 64L);
  int best = -1;
  long bestArea = 0;
  int64_t bestUsed = 0;
  bool bestSpare = false;
  for (size_t i = 0; i < s.pictures.size(); ++i) {
    Picture& p = s.pictures[i];
    if (!p.texture) continue;
    if (!p.texture->writablePixels() || p.texture->width() < w || p.texture->height() < h) continue;
    const bool spare = p.entry < 0;
    const int64_t used = spare ? p.freed : s.entries[static_cast<size_t>(p.entry)].lastUsed;
    if (!spare && used >= s.frame - 1) continue;
    const long area = static_cast<long>(p.texture->width()) * p.texture->height();
    if (area > most) continue;
    const bool better = best < 0 || (spare != bestSpare ? spare
                                     : area != bestArea ? area < bestArea
                                                        : used < bestUsed);
    if (better) best = static_cast<int>(i), bestArea = area, bestUsed = used, bestSpare = spare;
  }
  if (best >= 0 && !bestSpare) Release(s.pictures[static_cast<size_t>(best)].entry);
  if (best >= 0) return best;
  std::unique_ptr<Texture> t = Texture::Readable(RoundUpWidth(w), (h + 3) / 4 * 4);
  return t ? PutPicture(s, std::move(t)) : -1;
}

// Copies the font's picture of a text into a kept texture, or makes one of its own where
// textures cannot be drawn into (a GPU display).
int StorePicture(SDL_Surface* surf) {
  State& s = S();
  int at = TakePicture(surf->w, surf->h);
  Texture* into = at >= 0 ? s.pictures[static_cast<size_t>(at)].texture.get() : nullptr;
  uint32_t* dst = into ? into->writablePixels() : nullptr;
  if (dst) {
    // Locking lets the renderer finish any copy of the old text it still has queued.
    void* locked = nullptr;
    int lockedPitch = 0;
    if (SDL_LockTexture(into->sdl(), nullptr, &locked, &lockedPitch) == 0)
      SDL_UnlockTexture(into->sdl());
    SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surf
                            : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
      const int pitch = s.pictures[static_cast<size_t>(at)].texture->pitchPixels();
      for (int y = 0; y < argb->h; ++y)
        std::memcpy(
            dst + static_cast<ptrdiff_t>(y) * pitch,
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
            static_cast<size_t>(argb->w) * 4);
      SDL_UnlockSurface(argb);
    } else {
      dst = nullptr;
    }
    if (argb && argb != surf) SDL_FreeSurface(argb);
    if (dst) {
      into->PixelsChanged();
      return at;
    }
  }
  std::unique_ptr<Texture> t = Texture::FromSurface(surf);
  // A picture taken but not written stays a spare.
  return t ? PutPicture(s, std::move(t)) : -1;
}

void DropAllTexts() {
  State& s = S();
  s.entries.clear();
  s.freeEntries.clear();
  s.slots.clear();
  s.pictures.clear();
  s.liveTexts = 0;
  s.bytes = 0;
}

}  // namespace

void Font::SetFiles(std::string regular, std::string bold, std::string italic,
                    std::string boldItalic) {
  State& s = S();
  CloseAll();
  s.files = {std::move(regular), std::move(bold), std::move(italic), std::move(boldItalic)};
  s.failed = {};
}

const std::string& Font::File(int style) {
  return S().files[static_cast<size_t>(StyleIndex(style))];
}

bool Font::available(int style) {
  return Face(style, 16) != nullptr;
}

Vector2 Font::Measure(std::string_view text, int px, int style) {
  TTF_Font* f = Face(style, px);
  if (!f)
    return {0.6f * static_cast<float>(Clamp(px)) * static_cast<float>(text.size()),
            LineHeight(px, style)};
  if (text.empty()) return {0, static_cast<float>(TTF_FontHeight(f))};
  int w = 0, h = 0;
  // The font wants a terminated string; one buffer serves every call (layouts measure
  // each frame).
  static std::string s;
  s.assign(text);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float Font::LineHeight(int px, int style) {
  TTF_Font* f = Face(style, px);
  return f ? static_cast<float>(TTF_FontHeight(f)) : 1.2f * static_cast<float>(Clamp(px));
}

float Font::Ascent(int px, int style) {
  TTF_Font* f = Face(style, px);
  return f ? static_cast<float>(TTF_FontAscent(f)) : 0.95f * static_cast<float>(Clamp(px));
}

Font::Rendered Font::Render(std::string_view text, int px, int style) {
  State& s = S();
  if (text.empty() || !Display::current()) return {};
  px = Clamp(px);
  const uint64_t key = Key(text, px, style);
  int at = Find(text, key, px, style);
  if (at < 0) {
    TTF_Font* f = Face(style, px);
    if (!f) return {};
    if (s.slots.empty()) {
      s.slots.assign(kSlots, -1);
      s.entries.reserve(kMaxTexts);
      s.freeEntries.reserve(kMaxTexts);
      s.pictures.reserve(kMaxTexts);
      s.scratch.reserve(256);
    }
    s.scratch.assign(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.scratch.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return {};
    ++s.renders;
    if (s.liveTexts >= kMaxTexts) {
      // Full: the text drawn least lately goes, even one of this frame (its copy is done).
      int oldest = -1;
      for (size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].picture >= 0 &&
            (oldest < 0 || s.entries[i].lastUsed < s.entries[static_cast<size_t>(oldest)].lastUsed))
          oldest = static_cast<int>(i);
      Release(oldest);
    }
    const int pic = StorePicture(surf);
    const int w = surf->w, h = surf->h;
    SDL_FreeSurface(surf);
    if (pic < 0) return {};
    if (s.freeEntries.empty()) {
      at = static_cast<int>(s.entries.size());
      s.entries.emplace_back();
    } else {
      at = s.freeEntries.back();
      s.freeEntries.pop_back();
    }
    Entry& e = s.entries[static_cast<size_t>(at)];
    AssignText(e.text, text);
    e.key = key;
    e.px = px;
    e.style = style;
    e.width = w;
    e.height = h;
    e.picture = pic;
    s.pictures[static_cast<size_t>(pic)].entry = at;
    ++s.liveTexts;
    size_t i = key & (kSlots - 1);
    while (s.slots[i] >= 0) i = (i + 1) & (kSlots - 1);
    s.slots[i] = at;
    e.lastUsed = s.frame;
    KeepToBudget();
  }
  Entry& e = s.entries[static_cast<size_t>(at)];
  e.lastUsed = s.frame;
  const Texture* t = s.pictures[static_cast<size_t>(e.picture)].texture.get();
  const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
  return {t,
          {0, 0, static_cast<float>(e.width) / tw, static_cast<float>(e.height) / th},
          e.width,
          e.height};
}

void Font::Draw(std::string_view text, int px, int style, Vector2 pos, Color color) {
  if (text.empty()) return;
  if (!Face(style, px)) {
    // Visible stand-in so a missing font is noticed but nothing breaks.
    Vector2 m = Measure(text, px, style);
    Rect uv;
    const Texture* t = Sprite::Placeholder()->TextureFor(m.x, m.y, uv);
    Vector2 q[4] = {pos, {pos.x + m.x, pos.y}, {pos.x + m.x, pos.y + m.y}, {pos.x, pos.y + m.y}};
    Painter::DrawQuad(t, uv, q, Color(1, 1, 1, color.a));
    return;
  }
  const Rendered r = Render(text, px, style);
  if (!r.texture) return;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  Vector2 q[4] = {pos, {pos.x + w, pos.y}, {pos.x + w, pos.y + h}, {pos.x, pos.y + h}};
  Painter::DrawQuad(r.texture, r.uv, q, color);
}

void Font::EndFrame() {
  State& s = S();
  ++s.frame;
  if (s.frame % 30 != 0) return;
  for (size_t i = 0; i < s.entries.size(); ++i)
    if (s.entries[i].picture >= 0 && s.frame - s.entries[i].lastUsed > kKeepFrames)
      Release(static_cast<int>(i));
}

void Font::ClearCache() {
  DropAllTexts();
}

void Font::CloseAll() {
  State& s = S();
  DropAllTexts();
  for (TTF_Font*& f : s.faces) {
    if (f) TTF_CloseFont(f);
    f = nullptr;
  }
  s.tried = {};
  s.failed = {};
}
size_t Font::cachedTexts() {
  return S().liveTexts;
}
size_t Font::cachedBytes() {
  return S().bytes;
}
size_t Font::renderCount() {
  return S().renders;
}

}  // namespace engine
