#pragma once
#include <memory>
#include <vector>

#include "battle/ObstaclesBase.hpp"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine

/// The spinning saw: its collider is tagged "shaw", and arrows that touch it glance off.
class ShawController : public ObstaclesBase {
 public:
  engine::Animator* animator = nullptr;  // clip "spin"
  std::vector<std::shared_ptr<engine::Sprite>> sprite_shaws;

  void onEnableObj() override;
  void onDisbleObj() override;
  /// The glancing sound.
  void playAudio();
};
