#pragma once
#include "engine/core/Component.hpp"

/// Keeps its object at its parent's origin, whatever an animation or a body does to it.
class FixPos : public engine::Component {
 public:
  void LateUpdate() override;
};
