#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

/// Remembers its object's parent and local pose when it wakes; onReset puts them back.
class ObjBase : public engine::Component {
 public:
  void Awake() override { Save(); }
  /// Takes the current parent and local pose as the saved one.
  void Save();
  void onReset();

 private:
  engine::Transform* savedParent_ = nullptr;
  engine::Vector3 savedPosition_{};
  float savedRotation_ = 0;
  engine::Vector3 savedScale_{1, 1, 1};
};
