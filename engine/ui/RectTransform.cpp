/*
 * Turns anchors, pivot, offset and scale into a rectangle by climbing the parents on each query;
 * nothing is cached, so a changed field shows in the next call. Compute does the work, and
 * canvasRect, rectSize and screenRect are views of its result.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  // The anchors span the whole parent, so this is added to the parent's size: inset 20 in a parent
  // 1080 wide gives 1040, from 20 to 1060.
  sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

Canvas* RectTransform::canvas() const {
  return GetComponentInParent<Canvas>();
}

void RectTransform::Compute(Rect& out, float& scale) const {
  Transform* parent = transform()->parent();
  RectTransform* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  Canvas* pc = parent ? parent->gameObject()->GetComponent<Canvas>() : nullptr;
  Rect pr;
  float ps = 1;
  // A canvas on the parent ends the climb, even if that parent has a RectTransform too.
  if (pc) {
    pr = fitSafeArea ? pc->safeRect() : pc->rect();
  } else if (prt) {
    prt->Compute(pr, ps);
  } else if (Canvas* own = GetComponent<Canvas>()) {
    out = own->rect();
    scale = 1;
    return;
  } else {
    pr = {0, 0, 1080, 1920};
  }
  float minX = pr.x + anchorMin.x * pr.width, maxX = pr.x + anchorMax.x * pr.width;
  float minY = pr.y + anchorMin.y * pr.height, maxY = pr.y + anchorMax.y * pr.height;
  Vector3 lp = transform()->localPosition();
  Vector3 ls = transform()->localScale();
  Vector2 size{maxX - minX + sizeDelta.x * ps, maxY - minY + sizeDelta.y * ps};
  Vector2 pivotAt{minX + (maxX - minX) * pivot.x + (anchoredPosition.x + lp.x) * ps,
                  minY + (maxY - minY) * pivot.y + (anchoredPosition.y + lp.y) * ps};
  // Scaling keeps the pivot point fixed: width 200 with pivot 0.5 at x 500 starts at 400, and at
  // feedbackScale 0.94 it is 188 wide and starts at 406.
  float sx = ls.x * feedbackScale, sy = ls.y * feedbackScale;
  size = {size.x * sx, size.y * sy};
  out = {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
  scale = ps * std::fabs(sx);
}

Rect RectTransform::canvasRect() const {
  Rect r;
  float s;
  Compute(r, s);
  return r;
}

Vector2 RectTransform::rectSize() const {
  Rect r;
  float s;
  Compute(r, s);
  Vector3 ls = transform()->localScale();
  float kx = ls.x * feedbackScale, ky = ls.y * feedbackScale;
  // Only this object's own scale is divided out; the parents' scale stays in the result. A zero
  // scale gives size 0 instead of a division by zero.
  return {kx != 0 ? r.width / kx : 0, ky != 0 ? r.height / ky : 0};
}

Rect RectTransform::screenRect() const {
  Canvas* c = canvas();
  Rect r = canvasRect();
  return c ? c->ToScreen(r) : r;
}

}  // namespace engine
