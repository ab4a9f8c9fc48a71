#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

/// Registers the scenery templates: "Effects/Coin" and "Effects/DamageNumber".
void RegisterSceneryTemplates();

/// The scene's obstacles, bonus item and the points that coins and items fly to.
struct BattleScenery {
  engine::GameObject* shaw = nullptr;  // each under its own holder, switched off
  engine::GameObject* wood = nullptr;
  engine::GameObject* rope = nullptr;
  engine::GameObject* item = nullptr;
  engine::GameObject* coinTarget = nullptr;
};

/// Builds the obstacles and the bonus item in the world, and the coin and booster targets
/// under the camera rig so they stay on screen.
BattleScenery BuildBattleScenery(engine::Transform* cameraRig);

}  // namespace app
