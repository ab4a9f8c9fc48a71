#pragma once
#include <array>

#include "engine/core/Object.hpp"
#include "ui/PopupBase.hpp"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

/// The battle's coin roulette: a marker runs over four prizes and slows to a stop; the
/// prize can be raised to the top one with a video. One roulette pays once.
class RewardPopup : public PopupBase {
 public:
  static constexpr std::array<int, 4> posX{-262, -88, 88, 262};
  static constexpr std::array<int, 4> coinReward{25, 50, 75, 125};
  static constexpr int kTopSlot = 3;
  static constexpr float kSlowDown = 5;  // speed lost per second

  engine::Ref<engine::RectTransform> imgSelect;
  engine::Ref<engine::GameObject> effStar;
  engine::Ref<engine::GameObject> upgradeReward;
  engine::Ref<engine::GameObject> giftSuccess;
  engine::Ref<engine::Label> txt_gifSuccess;
  engine::Ref<engine::GameObject> btnClaim;
  bool isRun = false;
  float count = 0;
  float speed = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Takes the prize the marker stopped on.
  void btn_no();
  void btn_watchVideo();
  void btn_onClose();
  void watchVideoFail();
  /// The slot the marker is on.
  int slot() const;
  /// Gold paid by this roulette so far.
  int paid() const { return paid_; }

 private:
  void Stop();
  void Pay(int amount);
  void PlaceMarker();
  int paid_ = 0;
  bool videoAsked_ = false;
  int videoListener_ = 0;
};
