#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

// Frames a footprint must stay the same before its renderer goes into the backdrop: half
// a second, so scenery creeping a pixel now and then does not redraw the backdrop often.
constexpr uint64_t kSteadyFrames = 30;

// The backdrop outlives render systems (tests make many) and goes when the renderer does.
struct Backdrop {
  std::unique_ptr<Texture> texture;
  std::vector<std::pair<const Renderer*, uint64_t>> kept;
  uint64_t signature = 0;
  bool valid = false;
  bool readable = false;  // a CPU texture filled from the screen, not a render target
  uint64_t redraws = 0;
  uint64_t frame = 0;  // render frames so far, for the renderers' steadiness
  bool hooked = false;
};

Backdrop& B() {
  static Backdrop b;
  if (!b.hooked) {
    b.hooked = true;
    Display::OnRendererClosing([] {
      B().texture.reset();
      B().valid = false;
    });
  }
  return b;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.width > 0 && outer.height > 0 && outer.x <= inner.x && outer.y <= inner.y &&
         outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

float VisibleArea(const Rect& a, const Rect& screen) {
  float w = std::min(a.x + a.width, screen.x + screen.width) - std::max(a.x, screen.x);
  float h = std::min(a.y + a.height, screen.y + screen.height) - std::max(a.y, screen.y);
  return std::max(w, 0.f) * std::max(h, 0.f);
}

}  // namespace

void RenderSystem::AddOverlay(Overlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}

void RenderSystem::RemoveOverlay(Overlay* o) {
  std::erase(overlays_, o);
}

uint64_t RenderSystem::backdropRedraws() {
  return B().redraws;
}

void RenderSystem::Render() {
  drawn_ = cached_ = culled_ = 0;
  if (!Painter::ready()) return;
  Camera* cam = Camera::main();
  if (!cam) {
    Painter::Clear(fallbackColor);
  } else {
    if (cam->onPreRender) cam->onPreRender();
    RenderView view;
    view.camera = cam;
    view.pass = ++B().frame;
    view.screen = Painter::screenSize();
    Vector3 c = cam->transform()->position();
    view.centre = {c.x, c.y};
    view.ppu = cam->PixelsPerUnit(view.screen);
    DrawWorld(view, cam->clearBackground ? cam->backgroundColor : fallbackColor);
  }
  for (Overlay* o : overlays_) o->DrawOverlay();
}

void RenderSystem::UpdateOrder() {
  // A renderer's layer and order are plain fields: a look at each one tells whether any
  // moved, at a fraction of what sorting them costs.
  bool same = orderVersion_ == Renderer::activeVersion() && orderKeys_.size() == order_.size();
  for (size_t i = 0; same && i < order_.size(); ++i)
    same = order_[i]->sortingLayerID == orderKeys_[i].layer &&
           order_[i]->sortingOrder == orderKeys_[i].order;
  if (same) return;
  Renderer::SortedForDrawing(order_);
  orderKeys_.clear();
  for (const Renderer* r : order_) orderKeys_.push_back({r->sortingLayerID, r->sortingOrder});
  orderVersion_ = Renderer::activeVersion();
  ++sorts_;
}

void RenderSystem::DrawWorld(const RenderView& view, Color clear) {
  Backdrop& bd = B();
  uint64_t frame = bd.frame;
  Rect screen{0, 0, view.screen.x, view.screen.y};
  bool keep = cacheBackdrop && Painter::software();
  UpdateOrder();
  steps_.clear();
  lifted_.clear();
  float keptArea = 0;
  for (Renderer* r : order_) {
    Step s{r, Plan::Live, 0, {}, false};
    DrawFootprint f;
    if (!r->isActiveAndEnabled() || r->IsDestroying()) {
      s.plan = Plan::Skip;
    } else if (!r->Footprint(view, f)) {
      keep = false;  // nothing after it can be known to lie under what it draws
    } else if (!Overlaps(f.bounds, screen)) {
      s.plan = Plan::Culled;
    } else {
      if (r->seenFrame_ + 1 != frame || r->seenKey_ != f.key) r->seenSince_ = frame;
      r->seenKey_ = f.key;
      r->seenFrame_ = frame;
      s.key = f.key;
      s.bounds = f.bounds;
      s.coversScreen = Contains(f.solid, screen);
      bool steady = frame - r->seenSince_ >= kSteadyFrames;
      if (keep) {
        bool under = std::none_of(lifted_.begin(), lifted_.end(),
                                  [&](const Rect& l) { return Overlaps(l, f.bounds); });
        if (steady && under) {
          s.plan = Plan::Kept;
          keptArea += VisibleArea(f.bounds, screen);
        } else {
          lifted_.push_back(f.bounds);
        }
      }
    }
    steps_.push_back(s);
  }

  // A clear is spared when the first thing drawn paints over the whole screen anyway (a
  // sky): a full-screen write fewer. `kept` says whether only the kept ones are drawn.
  auto firstCovers = [&](bool kept) {
    if (Painter::clipped()) return false;
    for (const Step& s : steps_) {
      if (s.plan == Plan::Skip || s.plan == Plan::Culled) continue;
      if (kept && s.plan != Plan::Kept) continue;
      return s.coversScreen;
    }
    return false;
  };
  // A backdrop pays for its full-screen copy only when it saves drawing about as much.
  bool useBackdrop = keptArea >= screen.width * screen.height;
  bool keptOnScreen = false;
  // On a CPU screen the kept renderers are drawn on the screen itself and read back, which
  // spares drawing into a target and copying it out through the renderer.
  bool onScreen = useBackdrop && Painter::screenReadable();
  if (useBackdrop) {
    int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
    if (!bd.texture || bd.texture->width() != w || bd.texture->height() != h ||
        bd.readable != onScreen) {
      bd.texture = onScreen ? Texture::Readable(w, h) : Texture::RenderTarget(w, h);
      bd.readable = onScreen;
      bd.valid = false;
    }
    useBackdrop = bd.texture != nullptr;
  }
  if (useBackdrop) {
    DrawFootprint sig;
    sig.Add(clear);
    sig.Add(SpriteCache::generation());
    size_t n = 0;
    bool same = bd.valid;
    for (const Step& s : steps_) {
      if (s.plan != Plan::Kept) continue;
      same = same && n < bd.kept.size() && bd.kept[n].first == s.r && bd.kept[n].second == s.key;
      ++n;
    }
    same = same && n == bd.kept.size() && bd.signature == sig.key;
    auto drawKept = [&] {
      if (!firstCovers(true)) Painter::Clear(clear);
      bd.kept.clear();
      for (const Step& s : steps_) {
        if (s.plan != Plan::Kept) continue;
        s.r->Draw(view);
        bd.kept.emplace_back(s.r, s.key);
      }
    };
    if (!same && onScreen) {
      drawKept();
      bd.valid = Painter::CaptureScreen(bd.texture.get());
      bd.signature = sig.key;
      ++bd.redraws;
      keptOnScreen = true;
    } else if (!same && Painter::SetTarget(bd.texture.get())) {
      drawKept();
      Painter::SetTarget(nullptr);
      bd.signature = sig.key;
      bd.valid = true;
      ++bd.redraws;
    } else if (!same) {
      useBackdrop = false;
    } else {
      cached_ = static_cast<int>(n);
    }
  }
  if (keptOnScreen) {
    drawn_ += static_cast<int>(bd.kept.size());
  } else if (useBackdrop) {
    Painter::CopyOpaque(bd.texture.get());
    drawn_ += static_cast<int>(bd.kept.size());
  } else if (!firstCovers(false)) {
    Painter::Clear(clear);
  }
  for (const Step& s : steps_) {
    if (s.plan == Plan::Culled) ++culled_;
    if (s.plan == Plan::Skip || s.plan == Plan::Culled) continue;
    if (s.plan == Plan::Kept && useBackdrop) continue;
    // A renderer drawn earlier may have switched this one off.
    if (!s.r->isActiveAndEnabled() || s.r->IsDestroying()) continue;
    s.r->Draw(view);
    ++drawn_;
  }
}

void RenderSystem::EndFrame() {
  Font::EndFrame();
  SpriteCache::EndFrame();
}

}  // namespace engine
