#pragma once
#include "engine/core/Component.hpp"

/// A hit effect that, once switched on, lives `timeLife` seconds of game time and then
/// goes back to the hit-effect store.
class ObjTimeLife : public engine::Component {
 public:
  float timeLife = 0.5f;

  void OnEnable() override { left_ = timeLife; }
  void Update() override;

 private:
  float left_ = 0;
};
