#include "HudLayerCache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "battle/HudNumber.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/RichText.hpp"
#include "engine/render/SoftBlit.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

using engine::Rect;

namespace {

uint64_t g_captures = 0;
std::vector<HudLayerCache*> g_live;
// One screen-sized target the layers are drawn into, read back piece by piece.
std::unique_ptr<engine::Texture> g_scratch;
bool g_hooked = false;

struct Hash {
  uint64_t h = 1469598103934665603ull;
  void Add(uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  }
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  // Sixteenths of a pixel: a layer at rest gives the same numbers frame after frame.
  void Add(float f) { Add(static_cast<uint64_t>(static_cast<int64_t>(std::lround(f * 16)))); }
  void Add(engine::Color c) {
    for (float f : {c.r, c.g, c.b, c.a}) Add(static_cast<uint64_t>(std::lround(f * 1024)));
  }
  void Add(std::string_view s) {
    for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
    Add(static_cast<uint64_t>(s.size()));
  }
};

// The rect an Image draws in, as Image::DrawGraphic works it out.
Rect ImageRect(const engine::Image& img, Rect r) {
  if (img.sprite && img.preserveAspect) {
    engine::Vector2 ps = img.sprite->pixelSize();
    float k = std::min(r.width / std::max(ps.x, 1.f), r.height / std::max(ps.y, 1.f));
    float w = ps.x * k, h = ps.y * k;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  return r;
}

// Where a graphic may leave ink: its rect, and for texts the laid-out block with shadow
// and outline, which may reach past the rect.
Rect InkRect(engine::Graphic* g) {
  Rect r = g->screenRect();
  if (auto* l = dynamic_cast<engine::Label*>(g); l && !l->text.empty()) {
    const engine::RichText::Layout& lay = l->layout();
    int a = static_cast<int>(l->alignment);
    float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
    Rect t{r.x + (r.width - lay.size.x) * fx, r.y + (r.height - lay.size.y) * fy, lay.size.x,
           lay.size.y};
    engine::Canvas* cv = g->canvas();
    float k = cv ? cv->scaleFactor() : 1.f;
    float m =
        2 + (l->outline ? l->outlineWidth * k : 0) +
        (l->shadow ? std::max(std::fabs(l->shadowOffset.x), std::fabs(l->shadowOffset.y)) * k : 0);
    float x0 = std::min(r.x, t.x - m), y0 = std::min(r.y, t.y - m);
    float x1 = std::max(r.x + r.width, t.x + t.width + m);
    float y1 = std::max(r.y + r.height, t.y + t.height + m);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  if (dynamic_cast<engine::Image*>(g))
    return {r.x - 1, r.y - 1, r.width + 2, r.height + 2};  // within its rect
  // Number shadows and anything else.
  return {r.x - 6, r.y - 6, r.width + 12, r.height + 12};
}

template <class F>
void EachGraphic(engine::GameObject* go, float alpha, bool isRoot, const F& f) {
  if (!go->activeInHierarchy()) return;
  if (!isRoot)
    if (auto* cg = go->GetComponent<engine::CanvasGroup>(); cg && cg->enabled())
      alpha *= std::clamp(cg->alpha, 0.f, 1.f);
  if (alpha <= 0.002f) return;
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get()))
      if (g->isActiveAndEnabled()) f(g, alpha);
  for (engine::Transform* ch : go->transform()->children())
    EachGraphic(ch->gameObject(), alpha, false, f);
}

}  // namespace

uint64_t HudLayerCache::captures() {
  return g_captures;
}

void HudLayerCache::ReleaseAll() {
  for (HudLayerCache* c : g_live) {
    c->picture_.reset();
    c->key_ = c->seen_ = 0;
    c->steady_ = 0;
    c->empty_ = false;
  }
  g_scratch.reset();
}

void HudLayerCache::Awake() {
  engine::Graphic::Awake();
  g_live.push_back(this);
  if (!g_hooked) {
    g_hooked = true;
    // Pictures belong to the renderer that made them.
    engine::Display::OnRendererClosing([] { ReleaseAll(); });
  }
}

HudLayerCache::HudLayerCache() {
  raycastTarget = false;
}

HudLayerCache::~HudLayerCache() {
  std::erase(g_live, this);
  if (g_live.empty()) g_scratch.reset();
}

void HudLayerCache::OnDisable() {
  ShowLayer(true);
}

void HudLayerCache::ShowLayer(bool on) {
  showing_ = !on;
  engine::GameObject* l = layer.get();
  if (!l) return;
  auto* cg = l->GetComponent<engine::CanvasGroup>();
  if (!cg) {
    cg = l->AddComponent<engine::CanvasGroup>();
    cg->blocksRaycasts = true;
  }
  cg->alpha = on ? 1.f : 0.f;
}

namespace {

// What a node and its subtree would draw, from their own fields only: within the layer,
// rects follow from the root's size and each node's placement, so no rect is worked out.
void LocalKey(engine::GameObject* go, Hash& h, bool isRoot) {
  if (!go->activeSelf()) return;
  h.Add(static_cast<const void*>(go));
  const engine::Transform* t = go->transform();
  engine::Vector3 p = t->localPosition(), sc = t->localScale();
  for (float f : {p.x, p.y, sc.x, sc.y}) h.Add(f);
  for (auto& c : go->components()) {
    engine::Component* comp = c.get();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(comp)) {
      for (float f : {rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y,
                      rt->pivot.x, rt->pivot.y, rt->anchoredPosition.x, rt->anchoredPosition.y,
                      rt->sizeDelta.x, rt->sizeDelta.y, rt->feedbackScale})
        h.Add(f);
    } else if (auto* cg = dynamic_cast<engine::CanvasGroup*>(comp)) {
      if (!isRoot && cg->enabled()) h.Add(cg->alpha);
    } else if (auto* g = dynamic_cast<engine::Graphic*>(comp)) {
      if (!g->enabled()) continue;
      h.Add(static_cast<const void*>(g));
      h.Add(g->color * g->tint);
      if (auto* img = dynamic_cast<engine::Image*>(g)) {
        h.Add(static_cast<const void*>(img->sprite.get()));
        h.Add(static_cast<uint64_t>(img->type) * 8 + static_cast<uint64_t>(img->fillMethod) +
              (img->preserveAspect ? 64 : 0) + (img->fillFromEnd ? 128 : 0));
        h.Add(img->fillAmount);
        h.Add(img->cornerRadius);
      } else if (auto* l = dynamic_cast<engine::Label*>(g)) {
        h.Add(std::string_view(l->text));
        h.Add(l->fontSize);
        h.Add(static_cast<uint64_t>(l->alignment) * 4 + (l->bold ? 1 : 0) + (l->shadow ? 2 : 0));
      } else if (auto* n = dynamic_cast<HudNumber*>(g)) {
        h.Add(static_cast<uint64_t>(n->value()));
        h.Add(n->fontSize);
      }
    }
  }
  for (engine::Transform* ch : t->children()) LocalKey(ch->gameObject(), h, false);
}

}  // namespace

uint64_t HudLayerCache::Signature(Rect me) {
  Hash h;
  engine::Vector2 screen = engine::Painter::screenSize();
  h.Add(screen.x);
  h.Add(screen.y);
  h.Add(me.width);
  h.Add(me.height);
  LocalKey(layer.get(), h, true);
  return h.h;
}

uint64_t HudLayerCache::TextureKey() {
  Hash h;
  // The textures the sprites would draw with: a sprite gets its exact-size raster a little
  // after it settles, and the picture follows.
  EachGraphic(layer.get(), 1.f, true, [&](engine::Graphic* g, float) {
    auto* img = dynamic_cast<engine::Image*>(g);
    if (!img || !img->sprite) return;
    Rect at = ImageRect(*img, g->screenRect());
    Rect uv{0, 0, 1, 1};
    h.Add(static_cast<const void*>(img->sprite->TextureFor(at.width, at.height, uv)));
  });
  return h.h;
}

namespace {

bool ScreenPixels(engine::soft::Pixels& out) {
  return engine::Painter::ScreenPixels(out);
}

// The block of `p` at `box`.
engine::soft::Pixels Block(const engine::soft::Pixels& p, const SDL_Rect& box) {
  return {p.data + static_cast<ptrdiff_t>(box.y) * p.pitch + box.x, p.pitch, box.w, box.h};
}
engine::soft::ConstPixels Const(const engine::soft::Pixels& p) {
  return {p.data, p.pitch, p.width, p.height};
}

// What the screen showed under the box while the layer is drawn there, put back after.
std::vector<uint32_t> g_under;

void DrawLayer(engine::GameObject* layer, const SDL_Rect& box) {
  engine::Painter::PushClip({static_cast<float>(box.x), static_cast<float>(box.y),
                             static_cast<float>(box.w), static_cast<float>(box.h)});
  EachGraphic(layer, 1.f, true, [](engine::Graphic* g, float alpha) { g->DrawGraphic(alpha); });
  engine::Painter::PopClip();
}

}  // namespace

// On a CPU screen the layer is drawn on the screen itself, over a cleared box, and read back
// (the painter blends there far faster than the renderer does into a target); what was under
// the box is put back.
bool HudLayerCache::DrawOnScreen(const SDL_Rect& box, engine::Texture& into) {
  engine::soft::Pixels screen;
  if (!ScreenPixels(screen)) return false;
  size_t n = static_cast<size_t>(box.w) * static_cast<size_t>(box.h);
  if (g_under.size() < n) g_under.resize(n);
  engine::soft::Pixels under{g_under.data(), box.w, box.w, box.h};
  engine::soft::Pixels block = Block(screen, box);
  engine::soft::CopyAll(under, Const(block));
  // Start from clear pixels: blending onto them leaves colour times coverage, and the
  // coverage in alpha.
  engine::soft::Fill(block, {0, 0, box.w, box.h}, 0);
  DrawLayer(layer.get(), box);
  bool ok = ScreenPixels(screen);  // draws what the renderer still holds
  if (ok)
    engine::soft::CopyAll({into.writablePixels(), into.pitchPixels(), box.w, box.h}, Const(block));
  engine::soft::CopyAll(block, {under.data, under.pitch, under.width, under.height});
  return ok;
}

// Elsewhere through a screen-sized target, read back.
bool HudLayerCache::DrawThroughTarget(const SDL_Rect& box, engine::Texture& into) {
  engine::Display* d = engine::Display::current();
  SDL_Renderer* r = d ? d->renderer() : nullptr;
  engine::Vector2 screen = engine::Painter::screenSize();
  int sw = static_cast<int>(screen.x), sh = static_cast<int>(screen.y);
  if (!r) return false;
  if (!g_scratch || g_scratch->width() != sw || g_scratch->height() != sh)
    g_scratch = engine::Texture::RenderTarget(sw, sh);
  if (!g_scratch || !engine::Painter::SetTarget(g_scratch.get())) return false;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderFillRect(r, &box);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  DrawLayer(layer.get(), box);
  bool ok = SDL_RenderReadPixels(r, &box, SDL_PIXELFORMAT_ARGB8888, into.writablePixels(),
                                 into.pitchPixels() * 4) == 0;
  engine::Painter::SetTarget(nullptr);
  return ok;
}

bool HudLayerCache::Capture(Rect me) {
  if (!engine::Painter::ready()) return false;
  engine::Vector2 screen = engine::Painter::screenSize();
  int sw = static_cast<int>(screen.x), sh = static_cast<int>(screen.y);
  // The box everything in the layer may paint, in whole screen pixels.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  EachGraphic(layer.get(), 1.f, true, [&](engine::Graphic* g, float) {
    Rect ink = InkRect(g);
    x0 = std::min(x0, ink.x);
    y0 = std::min(y0, ink.y);
    x1 = std::max(x1, ink.x + ink.width);
    y1 = std::max(y1, ink.y + ink.height);
  });
  int bx0 = std::max(0, static_cast<int>(std::floor(x0)));
  int by0 = std::max(0, static_cast<int>(std::floor(y0)));
  int bx1 = std::min(sw, static_cast<int>(std::ceil(x1)));
  int by1 = std::min(sh, static_cast<int>(std::ceil(y1)));
  empty_ = bx0 >= bx1 || by0 >= by1;
  if (empty_) return true;
  // Partly off screen (mid-slide): what is outside could not be drawn into the picture.
  if (x0 < -0.5f || y0 < -0.5f || x1 > screen.x + 0.5f || y1 > screen.y + 0.5f) return false;
  SDL_Rect box{bx0, by0, bx1 - bx0, by1 - by0};
  // The picture is drawn again in place while it is big enough: a little room spares a new
  // one each time a name or count grows a few pixels.
  if (!picture_ || picture_->width() < box.w || picture_->height() < box.h ||
      !picture_->writablePixels()) {
    auto room = [](int v, int most) { return std::min(most, (v + kRoom - 1) / kRoom * kRoom); };
    picture_ = engine::Texture::Readable(room(box.w, sw), room(box.h, sh));
  }
  if (!picture_) return false;
  uint32_t* px = picture_->writablePixels();
  engine::soft::Pixels all{px, picture_->pitchPixels(), picture_->width(), picture_->height()};
  engine::soft::Fill(all, {0, 0, all.width, all.height}, 0);
  if (!DrawOnScreen(box, *picture_) && !DrawThroughTarget(box, *picture_)) {
    picture_.reset();
    return false;
  }
  picW_ = box.w;
  picH_ = box.h;
  // Back to plain colour with its coverage, the form pictures are drawn in.
  for (int y = 0; y < box.h; ++y) {
    uint32_t* row = px + static_cast<ptrdiff_t>(y) * picture_->pitchPixels();
    for (int x = 0; x < box.w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 0) {
        row[x] = 0;
      } else if (a < 255) {
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        row[x] =
            (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
      }
    }
  }
  picture_->PixelsChanged();
  FindRuns();
  texKey_ = TextureKey();
  sinceTextureCheck_ = 0;
  dx_ = static_cast<float>(box.x) - me.x;
  dy_ = static_cast<float>(box.y) - me.y;
  ++g_captures;
  return true;
}

void HudLayerCache::FindRuns() {
  runs_.clear();
  rows_.clear();
  const uint32_t* px = picture_->pixels();
  if (!px) return;
  int w = picW_, h = picH_, pitch = picture_->pitchPixels();
  // Each few rows are cut into runs by the least and most cover of each column: solid where
  // every row is solid, clear where none has ink. Short solid runs and short gaps are
  // blended along with what surrounds them: a copy call costs more than a few pixels.
  constexpr int kRows = 4, kMinSolid = 24, kMinGap = 48;
  static std::vector<uint8_t> lo, hi;
  lo.assign(static_cast<size_t>(w), 255);
  hi.assign(static_cast<size_t>(w), 0);
  for (int y0 = 0; y0 < h; y0 += kRows) {
    int y1 = std::min(h, y0 + kRows);
    std::fill(lo.begin(), lo.end(), 255);
    std::fill(hi.begin(), hi.end(), 0);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* p = px + static_cast<ptrdiff_t>(y) * pitch;
      for (int x = 0; x < w; ++x) {
        auto a = static_cast<uint8_t>(p[x] >> 24);
        lo[static_cast<size_t>(x)] = std::min(lo[static_cast<size_t>(x)], a);
        hi[static_cast<size_t>(x)] = std::max(hi[static_cast<size_t>(x)], a);
      }
    }
    auto kind = [&](int x) {  // 0 clear, 1 see-through, 2 solid
      return hi[static_cast<size_t>(x)] == 0 ? 0 : lo[static_cast<size_t>(x)] == 255 ? 2 : 1;
    };
    uint32_t first = static_cast<uint32_t>(runs_.size());
    for (int x = 0; x < w;) {
      int k = kind(x), end = x + 1;
      while (end < w && kind(end) == k) ++end;
      bool keep = k == 2 ? end - x >= kMinSolid : k == 0 ? end - x >= kMinGap : true;
      // Margins are skipped whatever their width.
      if (k == 0 && (x == 0 || end == w)) keep = true;
      if (k == 0 && keep) {
        x = end;
        continue;
      }
      bool solid = k == 2 && keep;
      if (!solid && runs_.size() > first && !runs_.back().solid && runs_.back().x1 == x)
        runs_.back().x1 = static_cast<int16_t>(end);
      else
        runs_.push_back({static_cast<int16_t>(x), static_cast<int16_t>(end), solid});
      x = end;
    }
    // A gap too short to skip that ends a row's ink is dropped: nothing to blend there.
    while (runs_.size() > first && !runs_.back().solid) {
      Run& r = runs_.back();
      int x1 = r.x1;
      while (x1 > r.x0 && hi[static_cast<size_t>(x1 - 1)] == 0) --x1;
      if (x1 > r.x0) {
        r.x1 = static_cast<int16_t>(x1);
        break;
      }
      runs_.pop_back();
    }
    rows_.push_back({y0, y1, first, static_cast<uint32_t>(runs_.size()) - first});
  }
}

// Straight into the screen's pixels when the display draws on the CPU into a plain surface:
// solid runs are copied, see-through ones blended, clear ones skipped.
bool HudLayerCache::CopyRuns(float x, float y) {
  engine::soft::Pixels screen;
  if (rows_.empty() || !picture_->pixels() || !ScreenPixels(screen)) return false;
  engine::soft::ConstPixels pic{picture_->pixels(), picture_->pitchPixels(), picture_->width(),
                                picture_->height()};
  Rect c = engine::Painter::currentClip();
  engine::soft::Box clip{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                         static_cast<int>(std::ceil(c.x + c.width)),
                         static_cast<int>(std::ceil(c.y + c.height))};
  int ox = static_cast<int>(std::round(x)), oy = static_cast<int>(std::round(y));
  for (const RowSpan& rs : rows_)
    for (uint32_t i = rs.first; i < rs.first + rs.count; ++i) {
      const Run& run = runs_[i];
      engine::soft::Placement p{run.x0,          rs.y0,         run.x1 - run.x0,
                                rs.y1 - rs.y0,   ox + run.x0,   oy + rs.y0,
                                run.x1 - run.x0, rs.y1 - rs.y0, false};
      engine::soft::Copy(screen, clip, pic, p, {}, !run.solid);
    }
  return true;
}

void HudLayerCache::DrawPicture(Rect me, float alpha) {
  if (empty_ || !picture_) return;
  float x = me.x + dx_, y = me.y + dy_;
  engine::Color tinted = color * tint;
  if (alpha >= 1 && tinted == engine::Color::white() && CopyRuns(x, y)) return;
  float w = static_cast<float>(picW_), h = static_cast<float>(picH_);
  engine::Vector2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  engine::Color c = color * tint;
  c.a *= alpha;
  engine::Rect uv{0, 0, w / static_cast<float>(picture_->width()),
                  h / static_cast<float>(picture_->height())};
  engine::Painter::DrawQuad(picture_.get(), uv, q, c);
}

void HudLayerCache::DrawGraphic(float alpha) {
  engine::GameObject* l = layer.get();
  if (!l) return;
  if (!enabled || !engine::Painter::software() || !l->activeSelf()) {
    ShowLayer(true);
    return;
  }
  Rect me = screenRect();
  uint64_t key = Signature(me);
  bool have = picture_ || empty_;
  if (have && key == key_ && ++sinceTextureCheck_ >= kTextureCheckFrames) {
    sinceTextureCheck_ = 0;
    if (TextureKey() != texKey_) key_ = 0;  // a sharper raster came: draw live, then again
  }
  if (have && key == key_) {
    DrawPicture(me, alpha);
    ShowLayer(false);
    return;
  }
  if (key == seen_) {
    ++steady_;
  } else {
    seen_ = key;
    steady_ = 0;
  }
  if (steady_ >= kSteadyFrames && Capture(me)) {
    key_ = key;
    DrawPicture(me, alpha);
    ShowLayer(false);
    return;
  }
  ShowLayer(true);
}

HudLayerCache* CacheChildrenAsPicture(engine::GameObject* root) {
  engine::GameObject* layer = engine::GameObject::Create("Layer");
  std::vector<engine::Transform*> kids = root->transform()->children();
  layer->transform()->SetParent(root->transform(), false);
  auto* rt = layer->AddComponent<engine::RectTransform>();
  rt->Stretch();
  for (engine::Transform* k : kids) k->SetParent(layer->transform(), false);
  auto* cache = root->AddComponent<HudLayerCache>();
  cache->layer = layer;
  return cache;
}

}  // namespace app
