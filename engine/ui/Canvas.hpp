#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

/// Root of a UI tree, laid out at a 1080×1920 reference resolution and scaled to the
/// screen so the whole reference area always fits ("expand"): scale = min(W/1080, H/1920).
/// On a taller phone the canvas is 1080 wide and taller than 1920; on a wider screen it
/// is 1920 high and wider than 1080, so stretched anchors spread to the edges. Canvas units
/// have their origin at the bottom-left, y up. Canvases draw after the world, by
/// sortingOrder then creation, and each draws its children in hierarchy order.
class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  int sortingOrder = 0;

  /// The device's safe area in screen pixels (y down); an empty rect means the whole screen.
  static void SetSafeArea(Rect screenPixels);
  static Rect safeArea();

  float scaleFactor() const { return ScaleFactor(screenSize()); }
  float ScaleFactor(Vector2 screen) const;
  /// Canvas size in canvas units.
  Vector2 size() const;
  /// The whole canvas, and the safe area, in canvas units.
  Rect rect() const;
  Rect safeRect() const;
  Vector2 CanvasToScreen(Vector2 p) const;
  Vector2 ScreenToCanvas(Vector2 p) const;
  /// A canvas-unit rect to a screen-pixel rect (y down).
  Rect ToScreen(Rect canvasRect) const;
  static Vector2 screenSize();

  /// Draws this canvas's tree.
  void Draw();
  /// Topmost object under the point that takes hits, or null.
  GameObject* Raycast(Vector2 screen);

  /// Enabled canvases in drawing order.
  /// The enabled canvases by sorting order (ties in enabling order), into `out`, whose room
  /// is reused from call to call.
  static void Sorted(std::vector<Canvas*>& out);
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Canvas*>& all();
  void DrawNode(GameObject* go, float alpha);
  GameObject* RaycastNode(GameObject* go, Vector2 screen);
};

}  // namespace engine
