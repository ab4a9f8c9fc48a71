#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Animator;
class Camera;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace app {

/// Keeps sky layers with the camera (the sky is the camera rig's child); a layer with
/// factor 1 stays put on screen, a lower factor sinks as the camera climbs, so nearer
/// scenery falls away faster.
class SkyParallax final : public engine::Component {
 public:
  struct Layer {
    engine::Transform* t = nullptr;
    engine::Vector2 base;  // position when the camera is at the origin
    float factor = 1;
    float driftSpeed = 0;  // clouds wander sideways, wrapping around
  };
  engine::Transform* camera = nullptr;  // the rig; the camera itself is found below it
  std::vector<Layer> layers;
  float referenceSize = 5;  // the camera size the layers are laid out for
  engine::Ref<engine::Camera> lens;
  float wrapHalfWidth = 5;
  void LateUpdate() override;
  /// Puts the layers where the camera's position and size want them now.
  void Place();
  /// Draws the pictures of a layer at the size they show at, ahead of its first frame.
  void PreparePicture(size_t layer) const;
};

/// The battle camera: a rig that follows (the object the controller moves) and a child
/// holding the camera with the shake animator ("cameraVir").
struct BattleCamera {
  engine::GameObject* rig = nullptr;
  engine::GameObject* camera = nullptr;
  engine::Animator* shake = nullptr;
};
BattleCamera BuildBattleCamera(float orthoSize);

/// Sky gradient, sun, mountains, towers, hills and clouds behind the battle.
engine::GameObject* BuildBattleSky(engine::Transform* camera);
/// The picture files of the sky.
const std::array<const char*, 8>& SkyPictures();

/// The two aiming dots and the line between them, hidden.
struct AimDots {
  engine::GameObject* start = nullptr;
  engine::GameObject* end = nullptr;
  engine::LineRenderer* line = nullptr;
};
AimDots BuildAimDots();

/// Sorting layers of the battle, back to front.
void DefineBattleSortingLayers();

/// The six platform tints a stage picks its bottom colour from.
std::vector<engine::Color> PlatformStartColours();
/// Enemy health bar colours: ordinary, special.
std::vector<engine::Color> EnemyHealthColours();

/// Pictures the game scene reads in steps of their own before it is built (the slow ones).
std::vector<std::string> GamePlayPicturesReadAhead();

/// Registers the "GamePlay" scene.
void RegisterGamePlayScene();

}  // namespace app
