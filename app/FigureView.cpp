#include "FigureView.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Renderer.hpp"

namespace app {

void FigureView::DrawGraphic(float alpha) {
  engine::GameObject* root = figureRoot.get();
  // Sprites carry their own colours; a half-faded panel simply drops its figure.
  if (!root || !root->activeInHierarchy() || alpha < 0.5f || worldHeight <= 0) return;
  engine::Rect r = screenRect();
  if (r.height <= 0 || r.width <= 0) return;
  engine::RenderView view;
  view.screen = engine::Painter::screenSize();
  view.ppu = r.height / worldHeight;
  engine::Vector2 mid{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  view.centre = {worldCentre.x - (mid.x - view.screen.x * 0.5f) / view.ppu,
                 worldCentre.y + (mid.y - view.screen.y * 0.5f) / view.ppu};
  root->GetComponentsInChildren<engine::Renderer>(order_);
  std::sort(order_.begin(), order_.end(), [](const engine::Renderer* a, const engine::Renderer* b) {
    if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID < b->sortingLayerID;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex() < b->creationIndex();
  });
  if (clip) engine::Painter::PushClip(r);
  for (engine::Renderer* renderer : order_)
    if (renderer->isActiveAndEnabled()) renderer->Draw(view);
  if (clip) engine::Painter::PopClip();
}

void FigureView::SetFigure(engine::GameObject* figure) {
  if (figureRoot && figureRoot.get() != figure) engine::Destroy(figureRoot.get());
  figureRoot = figure;
  // The drawing list's room, now rather than in the first frame the figure shows in.
  if (figure) figure->GetComponentsInChildren<engine::Renderer>(order_, true);
  order_.clear();
  if (figure) figure->SetActive(isActiveAndEnabled());
}

// Off the field the figure still costs the battle's renderer a look each frame: it is only
// on while it is shown.
void FigureView::OnEnable() {
  if (figureRoot) figureRoot->SetActive(true);
}

void FigureView::OnDisable() {
  if (figureRoot) figureRoot->SetActive(false);
}

void FigureView::OnDestroy() {
  if (figureRoot) engine::Destroy(figureRoot.get());
}

engine::Vector3 FigureView::NextFigurePlace() {
  static int next = 0;
  return {-10000.f - 40.f * static_cast<float>(next++ % 16), -10000.f, 0};
}

}  // namespace app
