#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera;

/// What a world renderer needs to know about the camera it is drawn through.
struct RenderView {
  const Camera* camera = nullptr;
  Vector2 screen;   // screen size in pixels
  Vector2 centre;   // camera position in world units
  float ppu = 100;  // screen pixels per world unit
  /// Which render pass this view belongs to: the same for a frame's footprints and draws, so
  /// a renderer may keep what its footprint worked out for the draw. 0: a one-off draw.
  uint64_t pass = 0;
  Vector2 ToScreen(Vector2 w) const {
    return {screen.x * 0.5f + (w.x - centre.x) * ppu, screen.y * 0.5f - (w.y - centre.y) * ppu};
  }
};

/// What a renderer is about to paint: the screen box it may touch (never smaller than what
/// it paints) and a key that stays the same exactly while its pixels do.
struct DrawFootprint {
  Rect bounds;
  /// A box the draw paints with opaque pixels throughout, whatever was under it (empty: none
  /// it can vouch for). A first renderer whose solid box covers the screen spares its clear.
  Rect solid;
  uint64_t key = 1469598103934665603ull;
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) key = (key ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  }
  void Add(float f);
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(Color c);
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  /// Sets the bounds to the box around these screen points, a pixel wider for rounding.
  void Enclose(const Vector2* points, int count);
};

/// Base of everything drawn in the world. Drawn by sorting layer, then order in layer,
/// then creation order.
class Renderer : public Component {
 public:
  Renderer();
  int sortingLayerID = 0;
  int sortingOrder = 0;

  void SetSortingLayerName(const std::string& name);
  std::string sortingLayerName() const;
  uint64_t creationIndex() const { return creation_; }

  virtual void Draw(const RenderView& view) = 0;
  /// Describes the next Draw through this view. Renderers that cannot tell return false:
  /// they are never culled nor kept in the render system's cached backdrop.
  virtual bool Footprint(const RenderView& view, DrawFootprint& out) {
    (void)view;
    (void)out;
    return false;
  }

  void OnEnable() override;
  void OnDisable() override;
  /// Enabled renderers on active objects, in no particular order.
  static const std::vector<Renderer*>& Active();
  /// The active renderers in drawing order.
  static void SortedForDrawing(std::vector<Renderer*>& out);
  /// Changes whenever a renderer joins or leaves the active ones.
  static uint64_t activeVersion();

 private:
  friend class RenderSystem;
  uint64_t creation_;
  // The footprint key seen in the render system's last frames, and since which frame.
  uint64_t seenKey_ = 0;
  uint64_t seenFrame_ = 0;
  uint64_t seenSince_ = 0;
};

}  // namespace engine
