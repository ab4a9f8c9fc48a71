#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ScreensAhead.hpp"
#include "battle/HeroFigurePrep.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class EleAvatarHPBar;

namespace app {

/// The screen width a health bar's avatar draws a head or headgear picture at, or 0.
float AvatarPictureWidth(const EleAvatarHPBar& bar, const engine::Sprite& picture);

/// Adds the pictures of the images under the HUD's root (shown or hidden, such as the boss
/// badge) at the widths they draw at.
void AddHudImagePictures(const engine::GameObject& hud, std::vector<PictureNeed>& out);

/// Draws the battle HUD's pictures (boards, booster faces, icons, the hero's head) at the
/// sizes they show while the main menu is idle, a share of a frame at a time, so the frame
/// that brings the HUD in draws none of its own. Sits on the HUD's root.
class HudPicturePrep final : public engine::Component {
 public:
  /// Time a frame spends on pictures ahead, past its first one.
  static constexpr std::chrono::microseconds kPictureTimePerFrame{2000};
  /// Frames between passes once done: a pass keeps the pictures from being let go while the
  /// menu stays open, and catches a changed hero or screen size.
  static constexpr int64_t kRecheckFrames = 600;

  /// True once every picture the HUD would show is drawn (and nothing changed since).
  bool ready() const { return done_; }

  void Update() override;

 private:
  void Collect();
  bool PrepareSome();

  std::vector<PictureNeed> jobs_;
  size_t next_ = 0;
  bool collecting_ = true;
  bool done_ = false;
  int64_t doneAt_ = 0;
  HeroFigurePrep::Look lookDone_;  // the hero whose head was prepared
};

}  // namespace app
