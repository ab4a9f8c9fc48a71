#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"

namespace engine {

Vector2 SpriteRenderer::drawSize() const {
  if (size.x != 0 || size.y != 0) return size;
  return sprite ? sprite->worldSize() : Vector2{};
}

void SpriteRenderer::WorldCorners(Vector2 out[4]) const {
  Vector2 s = drawSize();
  Vector2 pv = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
  float x0 = -pv.x * s.x, x1 = (1 - pv.x) * s.x;
  float y0 = -pv.y * s.y, y1 = (1 - pv.y) * s.y;
  // Flipping mirrors the picture about the pivot: the texture's left edge goes right.
  if (flipX) x0 = -x0, x1 = -x1;
  if (flipY) y0 = -y0, y1 = -y1;
  Transform::Affine m = transform()->localToWorld();
  out[0] = m.Apply({x0, y1});
  out[1] = m.Apply({x1, y1});
  out[2] = m.Apply({x1, y0});
  out[3] = m.Apply({x0, y0});
}

bool SpriteRenderer::Prepare(const RenderView& view, Vector2 p[4], const Texture*& tex,
                             Rect& uv) const {
  if (!sprite || color.a <= 0) return false;
  Vector2 w[4];
  WorldCorners(w);
  for (int i = 0; i < 4; ++i) p[i] = view.ToScreen(w[i]);
  // Off the screen it needs no picture (figures kept far off the field for the menus).
  float lo[2] = {p[0].x, p[0].y}, hi[2] = {p[0].x, p[0].y};
  for (int i = 1; i < 4; ++i) {
    lo[0] = std::min(lo[0], p[i].x), hi[0] = std::max(hi[0], p[i].x);
    lo[1] = std::min(lo[1], p[i].y), hi[1] = std::max(hi[1], p[i].y);
  }
  if (hi[0] < 0 || hi[1] < 0 || lo[0] > view.screen.x || lo[1] > view.screen.y) return false;
  float pw = (p[1] - p[0]).magnitude(), ph = (p[3] - p[0]).magnitude();
  if (pw < 0.25f || ph < 0.25f) return false;
  tex = sprite->TextureFor(pw, ph, uv);
  return tex != nullptr;
}

void SpriteRenderer::Draw(const RenderView& view) {
  Prepared& k = prepared_;
  // Nothing runs between a pass's footprints and its draws but drawing, so the corners and
  // picture worked out for the footprint still hold, unless the cache dropped pictures.
  bool fresh = view.pass != 0 && k.pass == view.pass && k.generation == SpriteCache::generation() &&
               k.centre == view.centre && k.ppu == view.ppu;
  if (!fresh) {
    k.pass = 0;
    k.shows = Prepare(view, k.corners, k.texture, k.uv);
  }
  if (k.shows) Painter::DrawQuad(k.texture, k.uv, k.corners, color);
}

bool SpriteRenderer::Footprint(const RenderView& view, DrawFootprint& out) {
  Prepared& k = prepared_;
  k.shows = Prepare(view, k.corners, k.texture, k.uv);
  k.pass = view.pass;
  k.generation = SpriteCache::generation();
  k.centre = view.centre;
  k.ppu = view.ppu;
  if (!k.shows) {
    out.bounds = {};
    return true;
  }
  Painter::QuadFootprint(k.texture, k.uv, k.corners, color, out);
  return true;
}

int SpriteRenderer::PreparePictures(const GameObject& root, float pixelsPerUnit, bool turned) {
  Camera* cam = Camera::main();
  if (!cam && pixelsPerUnit <= 0) return 0;
  // Only sizes count here: the view's place does not matter.
  RenderView view;
  view.camera = cam;
  view.screen = Camera::screenSize();
  view.ppu = pixelsPerUnit > 0 ? pixelsPerUnit : cam->PixelsPerUnit(view.screen);
  int made = 0;
  // Kept: figures are prepared a piece a frame (never from inside another preparation).
  static std::vector<SpriteRenderer*> renderers;
  root.GetComponentsInChildren<SpriteRenderer>(renderers, true);
  for (const SpriteRenderer* sr : renderers) {
    if (!sr->sprite) continue;
    Vector2 w[4];
    sr->WorldCorners(w);
    float pw = (view.ToScreen(w[1]) - view.ToScreen(w[0])).magnitude();
    if (pw >= 0.25f && SpriteCache::Prepare(*sr->sprite, pw, turned)) ++made;
  }
  return made;
}

}  // namespace engine
