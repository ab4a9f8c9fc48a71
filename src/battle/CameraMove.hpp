#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

/// The battle camera: picks its size from the screen's shape and follows the hero's climb.
class CameraMove : public engine::Component {
 public:
  float speed = 2;
  engine::GameObject* zoneLeft = nullptr;
  engine::GameObject* zoneRight = nullptr;
  float ortho_size_9_16 = 5;
  float ortho_size_3_4 = 4;
  float ortho_size_4_5 = 4.5f;
  float ortho_size_9_19 = 6;
  static inline float OrthoSizeCalculated = 5;
  static constexpr float ORTHO_SIZE_DEFAULT = 3;
  /// How near its target (world units) the follow counts as arrived and stops.
  static constexpr float kRestDistance = 0.002f;

  /// The size for a screen of this width ÷ height.
  float SizeForAspect(float aspect) const;
  void Awake() override;
  void LateUpdate() override;
};

/// Animates the camera's orthographic size (zooms in and out of a battle).
class UIController : public engine::Component {
 public:
  void setotherCamrera(float _from, float _to, float _time) { ZoomMainCamera(_from, _to, _time); }
  static void ZoomMainCamera(float from, float to, float seconds);
};
