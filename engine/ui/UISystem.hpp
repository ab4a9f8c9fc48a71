#pragma once
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/PointerRouter.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

class Canvas;

/// Draws the canvases over the world (as an overlay of the render system) and answers
/// the pointer router's hit tests, topmost canvas first.
class UISystem final : public Subsystem, public Overlay, public Raycaster {
 public:
  explicit UISystem(RenderSystem& render);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  void DrawOverlay() override;
  GameObject* Raycast(Vector2 screen) override;

 private:
  RenderSystem& render_;
  // Kept between frames so drawing and hit tests allocate nothing.
  std::vector<Canvas*> drawOrder_;
  std::vector<Canvas*> rayOrder_;
};

}  // namespace engine
