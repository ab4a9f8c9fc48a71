#pragma once
#include <vector>

#include "engine/render/Painter.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

/// A polyline of any width through N points, in world space or the transform's space.
/// Width and colour blend from start to end along the line.
class LineRenderer final : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int n);
  void SetPosition(int i, Vector3 p);
  Vector3 GetPosition(int i) const { return points_.at(static_cast<size_t>(i)); }
  void SetPositions(const std::vector<Vector3>& pts);

  void Draw(const RenderView& view) override;

 private:
  // Room for drawing this many points, made when they are set so drawing allocates nothing.
  void Reserve();
  std::vector<Vector3> points_;
  std::vector<Vector2> screen_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
