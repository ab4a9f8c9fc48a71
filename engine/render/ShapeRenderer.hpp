#pragma once
#include <vector>

#include "engine/render/Painter.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

/// A filled rectangle, rounded rectangle or ellipse in world units, for art without files.
/// With `gradient` on, the colour runs from `color` at the top to `bottomColor`.
class ShapeRenderer final : public Renderer {
 public:
  enum class Shape { Rectangle, RoundedRectangle, Ellipse };
  Shape shape = Shape::Rectangle;
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  float cornerRadius = 0.1f;  // world units
  Color color = Color::white();
  bool gradient = false;
  Color bottomColor = Color::white();

  void Draw(const RenderView& view) override;
  bool Footprint(const RenderView& view, DrawFootprint& out) override;

 private:
  std::vector<Vector2> points_;
  std::vector<Vertex> scratch_;
  std::vector<int> indices_;
};

}  // namespace engine
