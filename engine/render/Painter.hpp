#pragma once
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Texture;
struct DrawFootprint;
namespace soft {
struct Pixels;
}

/// One corner of a triangle mesh in screen pixels (y down), with colour and texture coordinate.
struct Vertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

/// Draws on the current display in screen pixels (origin top-left, y down). Every
/// renderer and widget goes through here, so the window and headless shots look alike.
class Painter {
 public:
  static bool ready();
  static Vector2 screenSize();
  /// Whether the display draws on the CPU, where every covered pixel costs.
  static bool software();
  /// Sends drawing to a render-target texture (null: back to the screen). False if refused.
  static bool SetTarget(const Texture* target);
  /// Covers the screen with a texture of its size, replacing what was there.
  static void CopyOpaque(const Texture* tex);
  /// Whether the screen's pixels can be read back into a readable texture (a CPU screen).
  static bool screenReadable();
  /// Copies the screen into a readable texture of its size; false if it cannot.
  static bool CaptureScreen(const Texture* into);
  /// The screen's own pixels, with all drawn so far, when it is a CPU screen drawn into
  /// directly (no target, viewport or scale); false elsewhere.
  static bool ScreenPixels(soft::Pixels& out);

  static void Clear(Color c);
  static void FillRect(Rect r, Color c);
  /// Corners in order top-left, top-right, bottom-right, bottom-left (any rotation).
  static void FillQuad(const Vector2 corners[4], Color c);
  /// Draws `uv` (0..1 texture space) of a texture onto four corners, tinted by `c`.
  static void DrawQuad(const Texture* tex, Rect uv, const Vector2 corners[4], Color c);
  /// Box and key of what DrawQuad with these arguments would paint now.
  static void QuadFootprint(const Texture* tex, Rect uv, const Vector2 corners[4], Color c,
                            DrawFootprint& out);
  static void FillConvex(const Vector2* points, int count, Color c);
  static void FillRoundedRect(Rect r, float radius, Color c);
  /// Vertical gradient from `top` to `bottom` over an upright rect.
  static void FillGradientRect(Rect r, Color top, Color bottom);
  static void FillCircle(Vector2 centre, float radius, Color c);
  /// Outline of a convex shape of width `width` pixels.
  static void StrokeConvex(const Vector2* points, int count, float width, Color c);
  static void Triangles(const Texture* tex, const Vertex* vertices, int count, const int* indices,
                        int indexCount);

  /// Restricts drawing to `r` intersected with the current clip; undo with PopClip.
  static void PushClip(Rect r);
  static void PopClip();
  static bool clipped();
  static Rect currentClip();

  /// Corners of a rounded rectangle, clockwise from the top-left, into `out` (cleared first).
  static void RoundedRectPoints(Rect r, float radius, std::vector<Vector2>& out);
  /// Enough segments for a smooth arc of this radius on screen.
  static int ArcSegments(float radiusPixels, float degrees);
};

}  // namespace engine
