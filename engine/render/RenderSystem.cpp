#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

void RenderSystem::AddOverlay(Overlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}

void RenderSystem::RemoveOverlay(Overlay* o) {
  std::erase(overlays_, o);
}

void RenderSystem::Render() {
  drawn_ = 0;
  if (!Painter::ready()) return;
  Camera* cam = Camera::main();
  if (!cam) {
    Painter::Clear(fallbackColor);
  } else {
    Painter::Clear(cam->clearBackground ? cam->backgroundColor : fallbackColor);
    RenderView view;
    view.camera = cam;
    view.screen = Painter::screenSize();
    Vector3 c = cam->transform()->position();
    view.centre = {c.x, c.y};
    view.ppu = cam->PixelsPerUnit(view.screen);
    Renderer::SortedForDrawing(order_);
    for (Renderer* r : order_) {
      // A renderer drawn earlier may have switched this one off.
      if (!r->isActiveAndEnabled() || r->IsDestroying()) continue;
      r->Draw(view);
      ++drawn_;
    }
  }
  for (Overlay* o : overlays_) o->DrawOverlay();
}

void RenderSystem::EndFrame() {
  Font::EndFrame();
}

}  // namespace engine
