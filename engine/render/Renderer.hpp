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
  Vector2 ToScreen(Vector2 w) const {
    return {screen.x * 0.5f + (w.x - centre.x) * ppu, screen.y * 0.5f - (w.y - centre.y) * ppu};
  }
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

  void OnEnable() override;
  void OnDisable() override;
  /// Enabled renderers on active objects, in no particular order.
  static const std::vector<Renderer*>& Active();
  /// The active renderers in drawing order.
  static void SortedForDrawing(std::vector<Renderer*>& out);

 private:
  uint64_t creation_;
};

}  // namespace engine
