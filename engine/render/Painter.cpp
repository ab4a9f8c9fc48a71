#include "engine/render/Painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Display.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SoftBlit.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TurnedBlit.hpp"

namespace engine {

namespace {

std::vector<SDL_Vertex> g_vertices;
std::vector<int> g_indices;
std::vector<Vector2> g_points;
std::vector<Rect> g_clips;
const Texture* g_target = nullptr;

SDL_Renderer* R() {
  Display* d = Display::current();
  return d ? d->renderer() : nullptr;
}

Uint8 Byte(float f) {
  return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f);
}
SDL_Color ToSdl(Color c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void Submit(SDL_Texture* tex) {
  if (g_vertices.empty()) return;
  SDL_RenderGeometry(R(), tex, g_vertices.data(), static_cast<int>(g_vertices.size()),
                     g_indices.empty() ? nullptr : g_indices.data(),
                     static_cast<int>(g_indices.size()));
}

void ApplyClip() {
  SDL_Renderer* r = R();
  if (!r) return;
  if (g_clips.empty()) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }
  const Rect& c = g_clips.back();
  SDL_Rect s{
      static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
      std::max(0, static_cast<int>(std::ceil(c.x + c.width)) - static_cast<int>(std::floor(c.x))),
      std::max(0, static_cast<int>(std::ceil(c.y + c.height)) - static_cast<int>(std::floor(c.y)))};
  // A zero-sized clip would mean "no clip" to SDL; keep a 1 px box off screen instead.
  if (s.w == 0 || s.h == 0) s = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(r, &s);
}

// Whether the display draws on the CPU into a surface we can reach, unscaled and without a
// viewport: then the painter blends pictures itself, which costs a fraction of the
// renderer's blits, and tints and mirrors them on the way.
SDL_Surface* CpuScreen() {
  if (g_target) return nullptr;
  Display* d = Display::current();
  if (!d || !d->software()) return nullptr;
  SDL_Surface* s = d->cpuSurface();
  SDL_Renderer* r = d->renderer();
  if (!s || !r || SDL_MUSTLOCK(s) || s->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  SDL_Rect vp;
  SDL_RenderGetViewport(r, &vp);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r, &sx, &sy);
  if (vp.x != 0 || vp.y != 0 || vp.w != s->w || vp.h != s->h || sx != 1 || sy != 1) return nullptr;
  return s;
}

// The screen's own pixels (see CpuScreen), once the renderer has drawn what it holds back,
// so the order on screen stays.
bool ScreenPixels(soft::Pixels& out) {
  SDL_Surface* s = CpuScreen();
  if (!s) return false;
  SDL_RenderFlush(R());
  out = {static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
  return true;
}

// The current clip in whole pixels, as the renderer rounds it.
soft::Box ClipBox() {
  Rect c = Painter::currentClip();
  int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
  return {x0, y0, std::max(x0, static_cast<int>(std::ceil(c.x + c.width))),
          std::max(y0, static_cast<int>(std::ceil(c.y + c.height)))};
}

soft::ConstPixels PixelsOf(const Texture* t) {
  return {t->pixels(), t->pitchPixels(), t->width(), t->height()};
}

}  // namespace

bool Painter::ready() {
  return R() != nullptr;
}

Vector2 Painter::screenSize() {
  Display* d = Display::current();
  return d ? Vector2{static_cast<float>(d->width()), static_cast<float>(d->height())}
           : Vector2{540, 960};
}

bool Painter::software() {
  Display* d = Display::current();
  return d && d->software();
}

bool Painter::SetTarget(const Texture* target) {
  SDL_Renderer* r = R();
  if (!r) return false;
  bool ok = SDL_SetRenderTarget(r, target ? target->sdl() : nullptr) == 0;
  g_target = ok ? target : nullptr;
  ApplyClip();
  return ok;
}

void Painter::CopyOpaque(const Texture* tex) {
  SDL_Renderer* r = R();
  if (!r || !tex) return;
  soft::Pixels screen;
  if (tex->pixels() && ScreenPixels(screen)) {
    soft::CopyAll(screen, PixelsOf(tex));
    return;
  }
  SDL_SetTextureBlendMode(tex->sdl(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, tex->sdl(), nullptr, nullptr);
}

bool Painter::ScreenPixels(soft::Pixels& out) {
  return engine::ScreenPixels(out);
}

bool Painter::screenReadable() {
  soft::Pixels screen;
  return ScreenPixels(screen);
}

bool Painter::CaptureScreen(const Texture* into) {
  soft::Pixels screen;
  if (!into || !into->pixels() || !ScreenPixels(screen)) return false;
  if (into->width() != screen.width || into->height() != screen.height) return false;
  // Readable textures are the painter's own: writing into one is how it is filled.
  soft::CopyAll(
      {const_cast<uint32_t*>(into->pixels()), into->pitchPixels(), into->width(), into->height()},
      {screen.data, screen.pitch, screen.width, screen.height});
  return true;
}

void Painter::Clear(Color c) {
  SDL_Renderer* r = R();
  if (!r) return;
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
  SDL_RenderClear(r);
}

void Painter::FillRect(Rect rect, Color c) {
  SDL_Renderer* r = R();
  if (!r || c.a <= 0) return;
  SDL_Color s = ToSdl(c);
  soft::Pixels screen;
  if (ScreenPixels(screen)) {
    // Whole pixels as the renderer takes them: truncated, at least one wide.
    int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    int w = std::max(static_cast<int>(rect.width), 1),
        h = std::max(static_cast<int>(rect.height), 1);
    soft::Box clip = ClipBox();
    soft::Box box{std::max(x, clip.x0), std::max(y, clip.y0), std::min(x + w, clip.x1),
                  std::min(y + h, clip.y1)};
    uint32_t argb = (static_cast<uint32_t>(s.a) << 24) | (static_cast<uint32_t>(s.r) << 16) |
                    (static_cast<uint32_t>(s.g) << 8) | s.b;
    if (s.a == 255)
      soft::Fill(screen, box, argb);
    else
      soft::BlendFill(screen, box, argb);
    return;
  }
  SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
  // Opaque fills skip blending, which the software renderer does per pixel.
  SDL_SetRenderDrawBlendMode(r, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_FRect f{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(r, &f);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void Painter::FillQuad(const Vector2 corners[4], Color c) {
  FillConvex(corners, 4, c);
}

// A scaled copy reaching past the view makes the software renderer resample the whole
// picture into a scratch surface first; copy only the texels that show, keeping the mapping.
static void ClipScaledCopy(const Rect& view, SDL_Rect& src, SDL_FRect& dst) {
  float vx0 = std::max(view.x, dst.x), vy0 = std::max(view.y, dst.y);
  float vx1 = std::min(view.x + view.width, dst.x + dst.w);
  float vy1 = std::min(view.y + view.height, dst.y + dst.h);
  if (vx0 <= dst.x && vy0 <= dst.y && vx1 >= dst.x + dst.w && vy1 >= dst.y + dst.h) return;
  float sx = static_cast<float>(src.w) / dst.w, sy = static_cast<float>(src.h) / dst.h;
  int x0 = std::clamp(static_cast<int>(std::floor((vx0 - dst.x) * sx)), 0, src.w);
  int x1 = std::clamp(static_cast<int>(std::ceil((vx1 - dst.x) * sx)), x0, src.w);
  int y0 = std::clamp(static_cast<int>(std::floor((vy0 - dst.y) * sy)), 0, src.h);
  int y1 = std::clamp(static_cast<int>(std::ceil((vy1 - dst.y) * sy)), y0, src.h);
  dst = {dst.x + static_cast<float>(x0) / sx, dst.y + static_cast<float>(y0) / sy,
         static_cast<float>(x1 - x0) / sx, static_cast<float>(y1 - y0) / sy};
  src = {src.x + x0, src.y + y0, x1 - x0, y1 - y0};
}

// An upright quad, maybe mirrored: drawn as a blit, which the software renderer does far
// faster than triangles. Fills `dst` and the flips.
static bool Upright(const Vector2 p[4], SDL_FRect& dst, int& flip) {
  const float e = 0.01f;
  if (std::fabs(p[0].y - p[1].y) > e || std::fabs(p[2].y - p[3].y) > e ||
      std::fabs(p[0].x - p[3].x) > e || std::fabs(p[1].x - p[2].x) > e)
    return false;
  float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
  float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
  dst = {x0, y0, x1 - x0, y1 - y0};
  flip = (p[0].x > p[1].x ? SDL_FLIP_HORIZONTAL : 0) | (p[0].y > p[3].y ? SDL_FLIP_VERTICAL : 0);
  return true;
}

namespace {

// How a textured quad reaches the screen: not at all, as a copy, or as two triangles.
struct QuadPlan {
  enum Kind { Nothing, Copy, Mesh } kind = Nothing;
  const Texture* use = nullptr;
  SDL_Rect src{};  // in the mirrored picture's columns when `mirror`
  SDL_FRect dst{};
  bool unscaled = false;
  bool mirror = false;  // `use` is read right to left while copying
};

QuadPlan PlanQuad(const Texture* tex, Rect uv, const Vector2 corners[4]) {
  QuadPlan q;
  SDL_FRect dst;
  int flip = 0;
  if (!Upright(corners, dst, flip)) {
    q.kind = QuadPlan::Mesh;
    return q;
  }
  if (dst.w <= 0 || dst.h <= 0) return q;
  Rect view = Painter::currentClip();
  if (dst.x >= view.x + view.width || dst.y >= view.y + view.height || dst.x + dst.w <= view.x ||
      dst.y + dst.h <= view.y)
    return q;
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
               static_cast<int>(std::lround(uv.width * tw)),
               static_cast<int>(std::lround(uv.height * th))};
  if (src.w <= 0 || src.h <= 0) return q;
  // Within a pixel of the texture's own size: an unscaled copy on whole pixels, which
  // the software renderer clips and blends without resampling.
  bool unscaled = std::fabs(dst.w - static_cast<float>(src.w)) <= 1.f &&
                  std::fabs(dst.h - static_cast<float>(src.h)) <= 1.f;
  const Texture* use = tex;
  bool mirror = false;
  // Mirrored copies, scaled ones above all, would go through the renderer's slow rotate
  // path. The painter reads the picture right to left on a CPU screen; elsewhere they read
  // from a mirrored twin of the texture. Either way `src` counts the mirrored columns.
  if (flip == SDL_FLIP_HORIZONTAL) {
    src.x = tex->width() - src.x - src.w;
    if (tex->pixels() && CpuScreen())
      mirror = true;
    else
      use = tex->MirroredX();
  } else if (flip != 0) {
    use = nullptr;
  }
  if (!use) {
    q.kind = QuadPlan::Mesh;
    return q;
  }
  if (unscaled) {
    dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w),
           static_cast<float>(src.h)};
  } else {
    ClipScaledCopy(view, src, dst);
    if (src.w <= 0 || src.h <= 0) return q;
  }
  q.kind = QuadPlan::Copy;
  q.use = use;
  q.src = src;
  q.dst = dst;
  q.unscaled = unscaled;
  q.mirror = mirror;
  return q;
}

// Screen positions in 1/256 pixel: float noise from a still camera does not count as a move.
uint64_t Fine(float v) {
  return static_cast<uint64_t>(std::llround(static_cast<double>(v) * 256.0));
}

}  // namespace

void Painter::QuadFootprint(const Texture* tex, Rect uv, const Vector2 corners[4], Color c,
                            DrawFootprint& out) {
  out.Enclose(corners, 4);
  out.Add(c);
  if (!R() || !tex) {
    for (int i = 0; i < 4; ++i) out.Add(Fine(corners[i].x) * 31 + Fine(corners[i].y));
    return;
  }
  QuadPlan q = PlanQuad(tex, uv, corners);
  out.Add(static_cast<uint64_t>(q.kind));
  if (q.kind == QuadPlan::Nothing) return;
  if (q.kind == QuadPlan::Copy) {
    out.Add(q.use);
    out.Add(static_cast<uint64_t>(q.mirror));
    for (int v : {q.src.x, q.src.y, q.src.w, q.src.h}) out.Add(static_cast<uint64_t>(v));
    for (float v : {q.dst.x, q.dst.y, q.dst.w, q.dst.h})
      out.Add(q.unscaled ? v : static_cast<float>(Fine(v)));
    return;
  }
  out.Add(tex);
  out.Add(Vector2{uv.x, uv.y});
  out.Add(Vector2{uv.width, uv.height});
  for (int i = 0; i < 4; ++i) out.Add(Fine(corners[i].x) * 31 + Fine(corners[i].y));
}

// A piece of a picture as the renderer copies it: `x0`..`x1` of the (maybe mirrored)
// picture's columns and rows `y0`..`y1`, moved by (dx, dy).
static void CopyPiece(const Texture* tex, bool mirror, int x0, int x1, int y0, int y1, int dx,
                      int dy, SDL_BlendMode mode) {
  int sx = mirror ? tex->width() - x1 : x0;
  SDL_Rect s{sx, y0, x1 - x0, y1 - y0};
  SDL_Rect d{x0 + dx, y0 + dy, x1 - x0, y1 - y0};
  SDL_SetTextureBlendMode(tex->sdl(), mode);
  if (mirror)
    SDL_RenderCopyEx(R(), tex->sdl(), &s, &d, 0, nullptr, SDL_FLIP_HORIZONTAL);
  else
    SDL_RenderCopy(R(), tex->sdl(), &s, &d);
}

// An unscaled copy of a big picture, band by band: empty rows and margins are skipped and,
// when nothing makes it see-through, the solid middle of each band is copied without
// blending, which on the CPU costs a fraction of a blend. On whole pixels, so the pieces
// tile exactly. `src` counts the mirrored picture's columns when `mirror`.
static void CopyBanded(const Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                       soft::Mod tint, bool mirror) {
  int dx = static_cast<int>(dst.x) - src.x, dy = static_cast<int>(dst.y) - src.y;
  Rect view = Painter::currentClip();
  // The visible part of the source, so off-screen pieces are not even issued.
  int vx0 = std::max(src.x, static_cast<int>(std::floor(view.x)) - dx);
  int vx1 = std::min(src.x + src.w, static_cast<int>(std::ceil(view.x + view.width)) - dx);
  int vy0 = std::max(src.y, static_cast<int>(std::floor(view.y)) - dy);
  int vy1 = std::min(src.y + src.h, static_cast<int>(std::ceil(view.y + view.height)) - dy);
  if (vx0 >= vx1 || vy0 >= vy1) return;
  soft::Pixels screen;
  bool own = tex->pixels() && ScreenPixels(screen);
  soft::Box clip = ClipBox();
  const int w = tex->width();
  if (!own) {
    SDL_SetTextureColorMod(tex->sdl(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex->sdl(), tint.a);
  }
  auto piece = [&](int x0, int x1, int y0, int y1, bool blend) {
    x0 = std::max(x0, vx0), x1 = std::min(x1, vx1);
    if (x0 >= x1) return;
    if (own) {
      soft::Placement p{
          mirror ? w - x1 : x0, y0, x1 - x0, y1 - y0, x0 + dx, y0 + dy, x1 - x0, y1 - y0, mirror};
      soft::CopyTinted(screen, clip, PixelsOf(tex), p, tint, blend);
      return;
    }
    CopyPiece(tex, mirror, x0, x1, y0, y1, dx, dy,
              blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  };
  // A see-through tint leaves nothing solid.
  bool solidStaysSolid = tint.a == 255;
  for (const Texture::Band& band : tex->bands()) {
    Texture::Band b = band;
    if (mirror) b = {b.y0, b.y1, w - b.x1, w - b.x0, w - b.ox1, w - b.ox0};
    int y0 = std::max(b.y0, vy0), y1 = std::min(b.y1, vy1);
    if (y0 >= y1) continue;
    if (solidStaysSolid && b.ox1 > b.ox0) {
      piece(b.x0, b.ox0, y0, y1, true);
      piece(b.ox0, b.ox1, y0, y1, false);
      piece(b.ox1, b.x1, y0, y1, true);
    } else {
      piece(b.x0, b.x1, y0, y1, true);
    }
  }
  if (!own) SDL_SetTextureBlendMode(tex->sdl(), SDL_BLENDMODE_BLEND);
}

namespace {

// Scratch picture for turned sprites drawn on the CPU; goes with the renderer.
struct Scratch {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool hooked = false;
};

Scratch& TurnScratch() {
  static Scratch s;
  if (!s.hooked) {
    s.hooked = true;
    Display::OnRendererClosing([] {
      Scratch& t = TurnScratch();
      if (t.texture) SDL_DestroyTexture(t.texture);
      t = Scratch{nullptr, 0, 0, true};
    });
  }
  return s;
}

SDL_Texture* ScratchOfSize(int w, int h) {
  Scratch& s = TurnScratch();
  if (!s.texture || s.width < w || s.height < h) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.width = std::max(w, s.width);
    s.height = std::max(h, s.height);
    s.texture = SDL_CreateTexture(R(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  s.width, s.height);
    if (!s.texture) {
      s.width = s.height = 0;
      return nullptr;
    }
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
  }
  return s.texture;
}

}  // namespace

// The software renderer draws turned textures as triangles at some 25 ns a pixel; sampling
// the picture here (bilinear, tint applied) and copying the result is several times
// faster. False when this picture or quad is not one for it.
static bool DrawTurnedOnCpu(const Texture* tex, Rect uv, const Vector2 c[4], Color tint) {
  const uint32_t* px = tex->premultiplied();
  if (!px || uv.x != 0 || uv.y != 0 || uv.width != 1 || uv.height != 1) return false;
  Vector2 e1 = c[1] - c[0], e2 = c[3] - c[0];
  if ((c[2] - (c[1] + e2)).magnitude() > 0.5f) return false;  // not a parallelogram
  float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-3f) return true;  // no area
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
        x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
        y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  Rect view = Painter::currentClip();
  int bx0 = std::max(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(view.x)));
  int by0 = std::max(static_cast<int>(std::floor(y0)), static_cast<int>(std::floor(view.y)));
  int bx1 =
      std::min(static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(view.x + view.width)));
  int by1 =
      std::min(static_cast<int>(std::ceil(y1)), static_cast<int>(std::ceil(view.y + view.height)));
  if (bx0 >= bx1 || by0 >= by1) return true;  // off screen
  int bw = bx1 - bx0, bh = by1 - by0;
  if (bw * bh > Texture::kCpuCopyMaxPixels * 2) return false;
  const int tw = tex->width(), th = tex->height();
  // Screen → texel: texel = A·(p − c0), A the inverse of [e1 e2] scaled to the picture.
  soft::Turn turn{c[0].x,
                  c[0].y,
                  e2.y / det * static_cast<float>(tw),
                  -e2.x / det * static_cast<float>(tw),
                  -e1.y / det * static_cast<float>(th),
                  e1.x / det * static_cast<float>(th)};
  SDL_Color col = ToSdl(tint);
  soft::Mod mod{col.r, col.g, col.b, col.a};
  soft::ConstPixels picture{px, tw, tw, th};
  soft::Box box{bx0, by0, bx1, by1};
  soft::Pixels screen;
  if (ScreenPixels(screen)) {
    soft::BlendTurned(screen, ClipBox(), box, picture, turn, mod);
    return true;
  }
  SDL_Texture* scratch = ScratchOfSize(bw, bh);
  if (!scratch) return false;
  void* out = nullptr;
  int pitch = 0;
  SDL_Rect area{0, 0, bw, bh};
  if (SDL_LockTexture(scratch, &area, &out, &pitch) != 0) return false;
  soft::SampleTurned({static_cast<uint32_t*>(out), pitch / 4, bw, bh}, box, picture, turn, mod);
  SDL_UnlockTexture(scratch);
  SDL_Rect dst{bx0, by0, bw, bh};
  SDL_RenderCopy(R(), scratch, &area, &dst);
  return true;
}

void Painter::DrawQuad(const Texture* tex, Rect uv, const Vector2 corners[4], Color c) {
  if (!R()) return;
  if (!tex) {
    FillQuad(corners, c);
    return;
  }
  QuadPlan q = PlanQuad(tex, uv, corners);
  if (q.kind == QuadPlan::Nothing) return;
  if (q.kind == QuadPlan::Copy) {
    const Texture* use = q.use;
    SDL_Color col = ToSdl(c);
    soft::Mod tint{col.r, col.g, col.b, col.a};
    // Big pictures under a steady tint (the stairs' depth shades, a glow) are drawn from a
    // twin with the tint in, which copies or blends them as they are instead of multiplying
    // every pixel each frame.
    if (!tint.none() && !use->bands().empty() && use->pixels() && CpuScreen()) {
      uint32_t rgba = (static_cast<uint32_t>(col.r) << 24) | (static_cast<uint32_t>(col.g) << 16) |
                      (static_cast<uint32_t>(col.b) << 8) | col.a;
      if (const Texture* twin = use->SteadyTint(rgba)) {
        use = twin;
        tint = {};
      }
    }
    if (q.unscaled && !use->bands().empty()) {
      CopyBanded(use, q.src, q.dst, tint, q.mirror);
      return;
    }
    soft::Pixels screen;
    if (use->pixels() && ScreenPixels(screen)) {
      // Whole pixels the way the renderer takes a float rectangle: each value truncated.
      // The tint is multiplied into each pixel on the way, which paints what a tinted twin
      // of the picture would, without making one.
      soft::Placement p{q.mirror ? use->width() - q.src.x - q.src.w : q.src.x,
                        q.src.y,
                        q.src.w,
                        q.src.h,
                        static_cast<int>(q.dst.x),
                        static_cast<int>(q.dst.y),
                        static_cast<int>(q.dst.w),
                        static_cast<int>(q.dst.h),
                        q.mirror};
      soft::CopyTinted(screen, ClipBox(), PixelsOf(use), p, tint, true,
                       {use->bands().data(), use->bands().size()});
      return;
    }
    SDL_SetTextureColorMod(use->sdl(), col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(use->sdl(), col.a);
    if (q.mirror) {
      SDL_Rect s = q.src;
      s.x = use->width() - s.x - s.w;
      SDL_RenderCopyExF(R(), use->sdl(), &s, &q.dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
      return;
    }
    SDL_RenderCopyF(R(), use->sdl(), &q.src, &q.dst);
    return;
  }
  if (DrawTurnedOnCpu(tex, uv, corners, c)) return;
  SDL_Color col = ToSdl(c);
  const Vector2 uvs[4] = {{uv.x, uv.y},
                          {uv.x + uv.width, uv.y},
                          {uv.x + uv.width, uv.y + uv.height},
                          {uv.x, uv.y + uv.height}};
  g_vertices.clear();
  g_indices.clear();
  for (int i = 0; i < 4; ++i)
    g_vertices.push_back({{corners[i].x, corners[i].y}, col, {uvs[i].x, uvs[i].y}});
  for (int i : {0, 1, 2, 0, 2, 3}) g_indices.push_back(i);
  Submit(tex->sdl());
}

void Painter::FillConvex(const Vector2* p, int n, Color c) {
  if (!R() || n < 3 || c.a <= 0) return;
  SDL_Color col = ToSdl(c);
  g_vertices.clear();
  g_indices.clear();
  for (int i = 0; i < n; ++i) g_vertices.push_back({{p[i].x, p[i].y}, col, {0, 0}});
  for (int i = 1; i + 1 < n; ++i) {
    g_indices.push_back(0);
    g_indices.push_back(i);
    g_indices.push_back(i + 1);
  }
  Submit(nullptr);
}

void Painter::StrokeConvex(const Vector2* p, int n, float width, Color c) {
  if (!R() || n < 2 || c.a <= 0) return;
  SDL_Color col = ToSdl(c);
  g_vertices.clear();
  g_indices.clear();
  // Centroid gives the inward direction for each corner of a convex outline.
  Vector2 mid{};
  for (int i = 0; i < n; ++i) mid += p[i];
  mid = mid / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    Vector2 in = (mid - p[i]).normalized();
    Vector2 q = p[i] + in * width;
    g_vertices.push_back({{p[i].x, p[i].y}, col, {0, 0}});
    g_vertices.push_back({{q.x, q.y}, col, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int a = 2 * i, b = 2 * ((i + 1) % n);
    for (int k : {a, b, a + 1, a + 1, b, b + 1}) g_indices.push_back(k);
  }
  Submit(nullptr);
}

int Painter::ArcSegments(float radiusPixels, float degrees) {
  int n =
      static_cast<int>(std::ceil(std::sqrt(std::max(radiusPixels, 1.f)) * 2.f * degrees / 90.f));
  return std::clamp(n, 2, 64);
}

// Centres of a rounded rect's corner arcs, clockwise on screen from the top right.
static std::array<Vector2, 4> CornerCentres(Rect r, float radius) {
  return {{{r.x + r.width - radius, r.y + radius},
           {r.x + r.width - radius, r.y + r.height - radius},
           {r.x + radius, r.y + r.height - radius},
           {r.x + radius, r.y + radius}}};
}

void Painter::RoundedRectPoints(Rect r, float radius, std::vector<Vector2>& out) {
  out.clear();
  radius = std::clamp(radius, 0.f, std::min(r.width, r.height) * 0.5f);
  if (radius < 0.5f) {
    out.push_back({r.x, r.y});
    out.push_back({r.x + r.width, r.y});
    out.push_back({r.x + r.width, r.y + r.height});
    out.push_back({r.x, r.y + r.height});
    return;
  }
  int seg = ArcSegments(radius, 90);
  const std::array<Vector2, 4> centres = CornerCentres(r, radius);
  // Screen y points down, so the angle sweep runs clockwise on screen.
  for (int corner = 0; corner < 4; ++corner) {
    float start = -90.f + 90.f * static_cast<float>(corner);
    for (int i = 0; i <= seg; ++i) {
      float a = (start + 90.f * static_cast<float>(i) / static_cast<float>(seg)) * Mathf::Deg2Rad;
      out.push_back({centres[static_cast<size_t>(corner)].x + std::cos(a) * radius,
                     centres[static_cast<size_t>(corner)].y + std::sin(a) * radius});
    }
  }
}

void Painter::FillRoundedRect(Rect r, float radius, Color c) {
  // Whole pixels, so the pieces below meet without seams.
  float x0 = std::round(r.x), y0 = std::round(r.y);
  r = {x0, y0, std::round(r.x + r.width) - x0, std::round(r.y + r.height) - y0};
  radius = std::floor(std::clamp(radius, 0.f, std::min(r.width, r.height) * 0.5f));
  if (radius < 1) {
    FillRect(r, c);
    return;
  }
  // Three rects and four small corner fans: no pixel is drawn twice (alpha stays even),
  // and the software rasteriser only scans the corners' small boxes.
  FillRect({r.x + radius, r.y, r.width - 2 * radius, r.height}, c);
  FillRect({r.x, r.y + radius, radius, r.height - 2 * radius}, c);
  FillRect({r.x + r.width - radius, r.y + radius, radius, r.height - 2 * radius}, c);
  int seg = ArcSegments(radius, 90);
  const std::array<Vector2, 4> centres = CornerCentres(r, radius);
  for (int corner = 0; corner < 4; ++corner) {
    g_points.clear();
    g_points.push_back(centres[static_cast<size_t>(corner)]);
    float start = -90.f + 90.f * static_cast<float>(corner);
    for (int i = 0; i <= seg; ++i) {
      float a = (start + 90.f * static_cast<float>(i) / static_cast<float>(seg)) * Mathf::Deg2Rad;
      g_points.push_back({centres[static_cast<size_t>(corner)].x + std::cos(a) * radius,
                          centres[static_cast<size_t>(corner)].y + std::sin(a) * radius});
    }
    FillConvex(g_points.data(), static_cast<int>(g_points.size()), c);
  }
}

void Painter::FillGradientRect(Rect r, Color top, Color bottom) {
  if (r.height <= 0) return;
  // Bands of a few pixels look smooth and blit fast on every renderer.
  int bands = std::clamp(static_cast<int>(r.height / 4), 1, 512);
  float h = r.height / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
    float y0 = std::floor(r.y + h * static_cast<float>(i)),
          y1 = std::floor(r.y + h * static_cast<float>(i + 1));
    FillRect({r.x, y0, r.width, y1 - y0}, Color::Lerp(top, bottom, t));
  }
}

void Painter::FillCircle(Vector2 centre, float radius, Color c) {
  int seg = ArcSegments(radius, 360);
  g_points.clear();
  for (int i = 0; i < seg; ++i) {
    float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
    g_points.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  FillConvex(g_points.data(), seg, c);
}

void Painter::Triangles(const Texture* tex, const Vertex* v, int count, const int* indices,
                        int indexCount) {
  if (!R() || count <= 0) return;
  g_vertices.clear();
  g_indices.clear();
  for (int i = 0; i < count; ++i)
    g_vertices.push_back(
        {{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}});
  for (int i = 0; i < indexCount; ++i) g_indices.push_back(indices[i]);
  Submit(tex ? tex->sdl() : nullptr);
}

void Painter::PushClip(Rect r) {
  if (!g_clips.empty()) {
    const Rect& o = g_clips.back();
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.width, o.x + o.width),
          y1 = std::min(r.y + r.height, o.y + o.height);
    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  g_clips.push_back(r);
  ApplyClip();
}

void Painter::PopClip() {
  if (!g_clips.empty()) g_clips.pop_back();
  ApplyClip();
}

bool Painter::clipped() {
  return !g_clips.empty();
}

Rect Painter::currentClip() {
  if (g_clips.empty()) {
    Vector2 s = screenSize();
    return {0, 0, s.x, s.y};
  }
  return g_clips.back();
}

}  // namespace engine
