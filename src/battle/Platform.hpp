#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class SpriteRenderer;
}

/// One zig-zag stair platform: a base piece and up to five steps, each with a box collider
/// that is only switched on to catch a falling body.
class Platform : public engine::Component {
 public:
  /// Pieces in template order: 0 = base, k = k-th step. Each carries a BoxCollider2D.
  std::vector<engine::SpriteRenderer*> sprs;
  std::vector<engine::SpriteRenderer*> listActive;
  std::array<float, 4> posYMax{-1.6f, -1.1f, -0.6f, -0.1f};
  int num = 2;

  void OnEnable() override;
  void setNumPlatform(int num, float posXminPlatform1);
  void setSortingOder(int oder);
  int getSortingOder() const;
  void setColor(engine::Color color);
  engine::Color getColor() const;
  int getNum() const { return static_cast<int>(listActive.size()) - 1; }
  float getPosYTop() const;
  float getPosXPlatform1() const;
  engine::Vector2 getPosIdle() const;
  void setCollider(bool act);

 private:
  void Layout(int steps, float rightBound);
};
