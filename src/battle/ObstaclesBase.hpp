#pragma once
#include <memory>

#include "foundation/E_Component.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Arrow;

/// An obstacle standing between the archers for one round. It sits under a holder that
/// the battle controller places and switches on; at the round's end it breaks apart and
/// the holder goes off a second later.
class ObstaclesBase : public E_Component {
 public:
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::AudioClip> clip;
  engine::GameObject* impack = nullptr;  // break effect
  engine::SpriteRenderer* spr = nullptr;
  engine::Collider2D* pcollider = nullptr;
  float breakSeconds = 1;

  /// Makes it whole again: effect off, picture and collider on.
  virtual void onEnableObj();
  /// The round ended or the battle was left.
  virtual void onDisbleObj() {}
  /// The holder that the battle controller moves (the parent, or itself).
  engine::GameObject* holder() const;
  bool broken() const { return broken_; }

  void OnEnable() override { onEnableObj(); }

 protected:
  /// Shows the break effect, hides the picture, drops the collider, and switches the holder
  /// off after `breakSeconds` of game time.
  void BreakApart();
  void playSound();
  /// The arrow of a trigger contact when it is a flying one, else null.
  static Arrow* FlyingArrow(engine::Collider2D* other);

 private:
  engine::RoutineId offRoutine_ = 0;
  bool broken_ = false;
};
