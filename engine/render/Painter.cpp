#include "engine/render/Painter.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/render/Display.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

std::vector<SDL_Vertex> g_vertices;
std::vector<int> g_indices;
std::vector<Vector2> g_points;
std::vector<Rect> g_clips;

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

}  // namespace

bool Painter::ready() {
  return R() != nullptr;
}

Vector2 Painter::screenSize() {
  Display* d = Display::current();
  return d ? Vector2{static_cast<float>(d->width()), static_cast<float>(d->height())}
           : Vector2{540, 960};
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
  SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
  SDL_FRect f{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(r, &f);
}

void Painter::FillQuad(const Vector2 corners[4], Color c) {
  FillConvex(corners, 4, c);
}

void Painter::DrawQuad(const Texture* tex, Rect uv, const Vector2 corners[4], Color c) {
  if (!R()) return;
  if (!tex) {
    FillQuad(corners, c);
    return;
  }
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
  const Vector2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                              {r.x + r.width - radius, r.y + r.height - radius},
                              {r.x + radius, r.y + r.height - radius},
                              {r.x + radius, r.y + radius}};
  // Screen y points down, so the angle sweep runs clockwise on screen.
  for (int corner = 0; corner < 4; ++corner) {
    float start = -90.f + 90.f * static_cast<float>(corner);
    for (int i = 0; i <= seg; ++i) {
      float a = (start + 90.f * static_cast<float>(i) / static_cast<float>(seg)) * Mathf::Deg2Rad;
      out.push_back(
          {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
  }
}

void Painter::FillRoundedRect(Rect r, float radius, Color c) {
  if (radius < 0.5f) {
    FillRect(r, c);
    return;
  }
  RoundedRectPoints(r, radius, g_points);
  FillConvex(g_points.data(), static_cast<int>(g_points.size()), c);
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
