/*
 * Keeps the enabled cameras in one list and converts between world units and screen pixels.
 * OnEnable and OnDisable maintain the list that main searches, so a disabled camera is not found.
 * Both point conversions scale by PixelsPerUnit around the screen's centre and flip y.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Painter.hpp"

namespace engine {

std::vector<Camera*>& Camera::all() {
  static std::vector<Camera*> cams;
  return cams;
}

void Camera::OnEnable() {
  all().push_back(this);
}
void Camera::OnDisable() {
  std::erase(all(), this);
}

Camera* Camera::main() {
  for (Camera* c : all())
    if (c->CompareTag("MainCamera")) return c;
  // Without a tagged camera, the one enabled earliest wins.
  return all().empty() ? nullptr : all().front();
}

Vector2 Camera::screenSize() {
  return Painter::screenSize();
}

float Camera::PixelsPerUnit(Vector2 size) const {
  // Half-height 5 on a screen 1000 pixels high gives 1000 / 10 = 100; the floor prevents a
  // division by zero.
  return size.y / (2.f * std::max(orthographicSize, 1e-4f));
}

Vector2 Camera::ScreenToWorldPoint(Vector2 s, Vector2 size) const {
  Vector3 c = transform()->position();
  float ppu = PixelsPerUnit(size);
  return {c.x + (s.x - size.x * 0.5f) / ppu, c.y - (s.y - size.y * 0.5f) / ppu};
}

Vector2 Camera::WorldToScreenPoint(Vector2 w, Vector2 size) const {
  Vector3 c = transform()->position();
  float ppu = PixelsPerUnit(size);
  return {size.x * 0.5f + (w.x - c.x) * ppu, size.y * 0.5f - (w.y - c.y) * ppu};
}

Rect Camera::ViewRect(Vector2 size) const {
  Vector3 c = transform()->position();
  float h = 2.f * orthographicSize, w = h * size.x / std::max(size.y, 1.f);
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace engine
