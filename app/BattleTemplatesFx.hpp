#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace app {

/// The attack countdown over an enemy: a ring that empties and the whole seconds left.
/// Calls `done` once when the time is up, then hides itself.
class CountDown final : public engine::Component {
 public:
  engine::SpriteRenderer* ring = nullptr;
  engine::SpriteRenderer* tick = nullptr;
  engine::SpriteRenderer* tens = nullptr;
  engine::SpriteRenderer* ones = nullptr;

  /// The ring's scale a fraction `frac` (1 → 0) through a second: it beats once a second.
  static float BeatScale(float frac) { return 1 + 0.12f * frac * frac; }

  void Run(float seconds, std::function<void()> done = {});
  float remaining() const { return remaining_; }
  int shownNumber() const { return shown_; }
  void Update() override;

 private:
  void Show(int n);
  float total_ = 0;
  float remaining_ = 0;
  int shown_ = -1;
  bool running_ = false;
  std::function<void()> done_;
};

/// The digit pictures 0 … 9 used by counters in the battle.
const std::vector<std::shared_ptr<engine::Sprite>>& DigitSprites();

}  // namespace app
