/*
 * Registers with the render system and the pointer router for as long as it lives; drawing walks
 * the sorted canvases forwards and hit tests walk them backwards.
 */
#include "engine/ui/UISystem.hpp"

#include "engine/ui/Canvas.hpp"

namespace engine {

UISystem::UISystem(RenderSystem& render) : render_(render) {
  render_.AddOverlay(this);
  PointerRouter::SetRaycaster(this);
}

UISystem::~UISystem() {
  render_.RemoveOverlay(this);
  // Another raycaster may have taken over since; that one must stay.
  if (PointerRouter::raycaster() == this) PointerRouter::SetRaycaster(nullptr);
}

void UISystem::DrawOverlay() {
  Canvas::Sorted(drawOrder_);
  for (Canvas* c : drawOrder_) c->Draw();
}

GameObject* UISystem::Raycast(Vector2 screen) {
  Canvas::Sorted(rayOrder_);
  const std::vector<Canvas*>& canvases = rayOrder_;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = (*it)->Raycast(screen)) return hit;
  return nullptr;
}

}  // namespace engine
