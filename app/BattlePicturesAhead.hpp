#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ScreensAhead.hpp"
#include "engine/core/Component.hpp"

class EleAvatarHPBar;
class SpawnPoint;

namespace app {

/// Draws ahead the pictures a stage's rounds show besides the figures, at the sizes they
/// will have: each enemy's head and headgear in its health bar, its attack countdown (the
/// ring as it beats, the digits) at that figure's size, the damage numbers as they pop, and
/// the stage's obstacles. It follows the enemy figure pool's plan: once a planned stage's
/// figures are made (while the menu, the victory or the hero's walk-in shows), a share of a
/// frame at a time, so no round rasterises one of them. Sits on the HUD's root.
class BattlePicturesAhead final : public engine::Component {
 public:
  /// Time a frame spends on pictures ahead, past its first one.
  static constexpr std::chrono::microseconds kPictureTimePerFrame{2000};
  /// Frames between passes over a stage's pictures, so the cache keeps them while it lasts.
  static constexpr int64_t kRecheckFrames = 600;

  /// True once the planned stage's pictures are drawn.
  bool ready() const;
  /// The pictures a stage's rounds will ask for, with the figures the pool holds now.
  /// `bar` is the enemy's health bar (its head's size), may be null.
  static void Collect(const SpawnPoint& stage, const EleAvatarHPBar* bar,
                      std::vector<PictureNeed>& out);

  void Update() override;

 private:
  const SpawnPoint* stage_ = nullptr;  // whose pictures are collected
  bool done_ = false;
  int64_t doneAt_ = 0;
  std::vector<PictureNeed> needs_;
  size_t next_ = 0;
};

}  // namespace app
