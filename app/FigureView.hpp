#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace app {

/// Draws a world figure (the battle's own archer, bow and effects) inside a UI rect. The
/// figure lives far outside the battle field, so the battle camera never sees it; this
/// graphic draws its renderers in their sorting order through a view that maps
/// `worldCentre` to the rect's centre and `worldHeight` world units to the rect's height.
/// The view owns its figure: the figure is on while the view is, and goes with it.
class FigureView final : public engine::Graphic {
 public:
  engine::Ref<engine::GameObject> figureRoot;
  engine::Vector2 worldCentre{};
  float worldHeight = 2;
  /// Cuts the figure off at the rect's edges.
  bool clip = false;

  FigureView() { raycastTarget = false; }
  void DrawGraphic(float alpha) override;
  /// Shows `figure` (destroying the one shown before).
  void SetFigure(engine::GameObject* figure);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// A free spot in the world for the next figure (figures never see each other).
  static engine::Vector3 NextFigurePlace();

 private:
  std::vector<engine::Renderer*> order_;
};

}  // namespace app
