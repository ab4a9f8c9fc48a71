#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

/// Orthographic 2D camera. It looks at its transform's position; orthographicSize is half
/// the visible height in world units, the visible width follows the screen's aspect.
class Camera final : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  /// Whether the background colour is painted before the world.
  bool clearBackground = true;
  /// Run by the render system right before it draws this camera's view, after every update
  /// and tween of the frame: for what must match the view exactly (scenery pinned to it).
  std::function<void()> onPreRender;

  /// The camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();
  /// Size of the screen being drawn, in pixels.
  static Vector2 screenSize();

  Vector2 ScreenToWorldPoint(Vector2 screen) const {
    return ScreenToWorldPoint(screen, screenSize());
  }
  Vector2 WorldToScreenPoint(Vector2 world) const {
    return WorldToScreenPoint(world, screenSize());
  }
  /// Screen pixels (origin top-left, y down) to world units for a screen of this size.
  Vector2 ScreenToWorldPoint(Vector2 screen, Vector2 size) const;
  Vector2 WorldToScreenPoint(Vector2 world, Vector2 size) const;
  /// Screen pixels per world unit.
  float PixelsPerUnit(Vector2 size) const;
  float PixelsPerUnit() const { return PixelsPerUnit(screenSize()); }
  /// The world rectangle the camera sees.
  Rect ViewRect(Vector2 size) const;
  Rect ViewRect() const { return ViewRect(screenSize()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Camera*>& all();
};

}  // namespace engine
