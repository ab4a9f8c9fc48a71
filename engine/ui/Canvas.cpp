/*
 * Tracks the enabled canvases, converts between canvas units and screen pixels, and walks the
 * object tree to draw it or to find what a pointer hits. Conversions work out their factor from
 * the current screen size on each call, so a resize needs no extra step. Draw goes parent first,
 * then children, while Raycast asks children before their parent, so a change to one walk's order
 * must be matched in the other.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Painter.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"

namespace engine {

namespace {
Rect g_safeArea{};
}

std::vector<Canvas*>& Canvas::all() {
  static std::vector<Canvas*> c;
  return c;
}

void Canvas::OnEnable() {
  all().push_back(this);
}
void Canvas::OnDisable() {
  std::erase(all(), this);
}

void Canvas::Sorted(std::vector<Canvas*>& out) {
  out = all();
  // A handful of canvases: an insertion sort keeps ties in order and needs no buffer.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
      std::swap(out[j], out[j - 1]);
}

void Canvas::SetSafeArea(Rect r) {
  g_safeArea = r;
}
Rect Canvas::safeArea() {
  return g_safeArea;
}

Vector2 Canvas::screenSize() {
  return Painter::screenSize();
}

// The smaller ratio wins: a 540×1200 screen gives min(0.5, 0.625) = 0.5, so the canvas is
// 1080×2400 units. The floor keeps divisions by this factor finite when the screen has no size.
float Canvas::ScaleFactor(Vector2 s) const {
  return std::max(std::min(s.x / referenceResolution.x, s.y / referenceResolution.y), 1e-4f);
}

Vector2 Canvas::size() const {
  Vector2 s = screenSize();
  float k = ScaleFactor(s);
  return {s.x / k, s.y / k};
}

Rect Canvas::rect() const {
  Vector2 s = size();
  return {0, 0, s.x, s.y};
}

Rect Canvas::safeRect() const {
  Rect sa = g_safeArea;
  if (sa.width <= 0 || sa.height <= 0) return rect();
  Vector2 s = screenSize();
  float k = ScaleFactor(s);
  // The y flip starts from the area's lower edge: on a 2400-pixel-high screen at scale 1, y 100
  // and height 2250 end at 2350, leaving 50 units below.
  return {sa.x / k, (s.y - (sa.y + sa.height)) / k, sa.width / k, sa.height / k};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  Vector2 s = screenSize();
  float k = ScaleFactor(s);
  return {p.x * k, s.y - p.y * k};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
  Vector2 s = screenSize();
  float k = ScaleFactor(s);
  return {p.x / k, (s.y - p.y) / k};
}

Rect Canvas::ToScreen(Rect r) const {
  Vector2 s = screenSize();
  float k = ScaleFactor(s);
  // Negative widths and heights are turned round first, so y1 is the upper edge, which becomes y
  // on screen.
  float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
  float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
  return {x0 * k, s.y - y1 * k, (x1 - x0) * k, (y1 - y0) * k};
}

void Canvas::Draw() {
  if (!Painter::ready()) return;
  DrawNode(gameObject(), 1);
}

void Canvas::DrawNode(GameObject* go, float alpha) {
  if (!go->activeInHierarchy()) return;
  if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
    alpha *= std::clamp(g->alpha, 0.f, 1.f);
  // Group alpha is clamped to at most 1, so nothing below could become visible again and the whole
  // subtree is skipped.
  if (alpha <= 0.002f) return;
  bool clip = false;
  for (auto& c : go->components()) {
    Component* comp = c.get();
    if (auto* g = ComponentAs<Graphic>(comp)) {
      if (g->isActiveAndEnabled()) g->DrawGraphic(alpha);
    } else if (auto* sv = ComponentAs<ScrollView>(comp)) {
      if (sv->isActiveAndEnabled() && sv->clipContent) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
          // The clip covers components listed after the ScrollView and all children, so it is
          // popped only after those are drawn.
          Painter::PushClip(rt->screenRect());
          clip = true;
        }
      }
    }
  }
  for (Transform* ch : go->transform()->children()) DrawNode(ch->gameObject(), alpha);
  if (clip) Painter::PopClip();
}

GameObject* Canvas::Raycast(Vector2 screen) {
  return RaycastNode(gameObject(), screen);
}

// Alpha plays no part here: a fully faded group still takes hits until blocksRaycasts is off,
// which removes its whole subtree.
GameObject* Canvas::RaycastNode(GameObject* go, Vector2 screen) {
  if (!go->activeInHierarchy()) return nullptr;
  if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
    return nullptr;
  auto* rt = go->GetComponent<RectTransform>();
  if (auto* sv = go->GetComponent<ScrollView>();
      sv && sv->isActiveAndEnabled() && sv->clipContent && rt && !rt->ContainsScreenPoint(screen))
    return nullptr;
  // Later siblings draw on top, so they are asked first.
  const auto& kids = go->transform()->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (GameObject* hit = RaycastNode((*it)->gameObject(), screen)) return hit;
  for (auto& c : go->components())
    if (auto* g = ComponentAs<Graphic>(c.get()))
      if (g->raycastTarget && g->isActiveAndEnabled() && g->HitTest(screen)) return go;
  return nullptr;
}

}  // namespace engine
