#pragma once
#include <memory>

#include "engine/core/Object.hpp"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace Orvant::Stat {

class StatController;

/// What the stat library knows of a character: whether it is dead or under the player's
/// control, its stat controller, and where it lives in the scene (nothing, for a character
/// whose figures are only shown on a screen).
class BaseCharacterController {
 public:
  virtual ~BaseCharacterController();

  bool isDead = false;
  bool isControl = false;

  /// Adds to its health through its stat controller.
  virtual void AddHealth(float value);
  /// Told of every hit that leaves it alive, with the amount asked for.
  virtual void OnHpLost(float /*value*/) {}

  StatController* statController() const { return _statController.get(); }
  /// The object its effects attach to, or null.
  engine::GameObject* gameObject() const;
  /// The sender of its notices on the event bus, or null.
  engine::Component* sender() const;

 protected:
  BaseCharacterController();
  std::unique_ptr<StatController> _statController;
  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<engine::Component> _sender;
};

}  // namespace Orvant::Stat
