#pragma once
#include "engine/core/Component.hpp"

/// Once switched on, waits `time` seconds of real time, then destroys its object
/// (`isDestroy`) or hands it back to the SmartPool. An animation-driven one (`isAnim`)
/// waits for its clip instead and does nothing here.
class DestroyObjectInTime : public engine::Component {
 public:
  float time = 1;
  bool isAnim = false;
  bool isDestroy = false;

  void OnEnable() override;
  void Update() override;

 private:
  double until_ = 0;
  bool armed_ = false;
};
