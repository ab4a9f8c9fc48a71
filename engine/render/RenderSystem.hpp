#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

/// Something drawn over the world each frame (the UI canvases).
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void DrawOverlay() = 0;
};

/// The Render hook: paints the main camera's background, the world renderers in sorting
/// order (layer, order in layer, creation), then the overlays. Without a camera the
/// screen is cleared to `fallbackColor` and only overlays are drawn.
///
/// Renderers whose footprint misses the screen are skipped. On a software display the
/// renderers that stayed unchanged for a couple of frames are kept, with the background,
/// in a backdrop texture that is copied instead of redrawn; the changing ones are drawn
/// over it. A changing renderer may only move above a kept one when their boxes do not
/// touch, so the picture is the same as drawing everything in order.
class RenderSystem final : public Subsystem {
 public:
  void AddOverlay(Overlay* o);
  void RemoveOverlay(Overlay* o);
  Color fallbackColor = Color::FromBytes(20, 26, 41);
  bool cacheBackdrop = true;

  void Render() override;
  void EndFrame() override;
  /// Renderers shown in the last frame, drawn or copied from the backdrop.
  int drawnLastFrame() const { return drawn_; }
  /// Of those, the ones copied from the backdrop without drawing.
  int cachedLastFrame() const { return cached_; }
  /// Renderers skipped in the last frame because they were off screen.
  int culledLastFrame() const { return culled_; }
  /// How many times the backdrop was drawn anew.
  static uint64_t backdropRedraws();
  /// The world renderers in the order the last frame went through them.
  const std::vector<Renderer*>& drawOrder() const { return order_; }
  /// How many times the drawing order was sorted: only when a renderer came or went, or
  /// changed its layer or order in it.
  uint64_t sorts() const { return sorts_; }

 private:
  enum class Plan : uint8_t { Skip, Culled, Kept, Live };
  struct Step {
    Renderer* r;
    Plan plan;
    uint64_t key;
    Rect bounds;
    bool coversScreen;  // paints every pixel of the screen opaque
  };
  void DrawWorld(const RenderView& view, Color clear);
  void UpdateOrder();
  std::vector<Overlay*> overlays_;
  std::vector<Renderer*> order_;
  // Layer and order in it of each of order_ when it was sorted.
  struct SortKey {
    int layer;
    int order;
  };
  std::vector<SortKey> orderKeys_;
  uint64_t orderVersion_ = 0;
  uint64_t sorts_ = 0;
  std::vector<Step> steps_;
  std::vector<Rect> lifted_;
  int drawn_ = 0;
  int cached_ = 0;
  int culled_ = 0;
};

}  // namespace engine
