#pragma once
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Renderer;

/// Something drawn over the world each frame (the UI canvases).
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void DrawOverlay() = 0;
};

/// The Render hook: paints the main camera's background, the world renderers in sorting
/// order (layer, order in layer, creation), then the overlays. Without a camera the
/// screen is cleared to `fallbackColor` and only overlays are drawn.
class RenderSystem final : public Subsystem {
 public:
  void AddOverlay(Overlay* o);
  void RemoveOverlay(Overlay* o);
  Color fallbackColor = Color::FromBytes(20, 26, 41);

  void Render() override;
  void EndFrame() override;
  /// Renderers drawn in the last frame.
  int drawnLastFrame() const { return drawn_; }

 private:
  std::vector<Overlay*> overlays_;
  std::vector<Renderer*> order_;
  int drawn_ = 0;
};

}  // namespace engine
