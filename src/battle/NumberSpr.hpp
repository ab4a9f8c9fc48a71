#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// A damage number of up to three digits that pops up, then goes back to its store.
class NumberSpr : public engine::Component {
 public:
  static constexpr int kMaxShown = 999;
  /// The digits' scale as they pop (numAnim): from this, over the peak, to 1 where they rest.
  static constexpr float kPopFrom = 0.4f;
  static constexpr float kPopPeak = 1.35f;
  /// The colour of the damage a hit deals.
  static engine::Color HitColor() { return engine::Color::FromBytes(232, 40, 40); }
  std::vector<std::shared_ptr<engine::Sprite>> numSprs;  // digit pictures 0 … 9
  std::array<engine::SpriteRenderer*, 3> sprs{};
  engine::Animator* animator = nullptr;  // clip "numAnim"
  engine::Color colorDefault = engine::Color::white();
  float showSeconds = 1.5f;

  void onShow(int num, engine::Vector3 pos);
  void onShow(int num, engine::Vector3 pos, engine::Color color);
  /// The amount the three digits can show: 0 … 999.
  static int Shown(int num);
  int shownValue() const { return shown_; }

  void Update() override;

 private:
  int shown_ = 0;
  float left_ = 0;
};
