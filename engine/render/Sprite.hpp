#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Texture;

/// A picture to draw: an SVG file (rasterised on demand at the size it is shown) or a
/// region of a bitmap. Size in world units is pixelSize / pixelsPerUnit; the pivot is
/// the point (0..1 from the bottom-left) that sits on the transform's position.
class Sprite {
 public:
  /// Loads (once) a picture from assets/sprites by relative path, e.g. "bow.svg", or an
  /// absolute path. A missing or broken file is logged with its path and gives a
  /// placeholder sprite (magenta checker) instead.
  static std::shared_ptr<Sprite> Load(const std::string& path);
  /// A sprite cut from a region (in pixels) of a loaded bitmap sprite, sharing its texture.
  static std::shared_ptr<Sprite> Region(const std::shared_ptr<Sprite>& sheet, Rect pixels);
  /// The built-in placeholder (also what broken files become).
  static std::shared_ptr<Sprite> Placeholder();
  /// A soft white disc, for particles and dots.
  static std::shared_ptr<Sprite> Disc();

  const std::string& path() const { return path_; }
  /// Natural size in pixels (the SVG's own size, or the region's size).
  Vector2 pixelSize() const { return pixelSize_; }
  Vector2 worldSize() const { return pixelSize_ / pixelsPerUnit; }
  bool isPlaceholder() const { return placeholder_; }
  bool isVector() const { return !svg_.empty(); }

  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};

  /// Texture to draw this sprite `w`×`h` pixels big, and the part of it to use (0..1).
  /// SVGs are rasterised once per size step and kept; once drawn at one width for a few
  /// frames, also at exactly that width, so it can be copied without scaling. Null without
  /// a display.
  const Texture* TextureFor(float w, float h, Rect& uv) const;
  /// Frames a vector sprite must keep one width before it gets a texture of exactly that width.
  static constexpr int kSettleFrames = 12;
  /// A moving size keeps the last texture while it is within these factors of the width.
  static constexpr float kKeepSmaller = 0.8f;
  static constexpr float kKeepBigger = 2.0f;

  /// Size step a vector sprite is rasterised at for a wanted width (for tests and tools).
  static int RasterWidth(float wantedPixels);

 private:
  friend class SpriteCache;
  std::string path_;
  std::string svg_;                // file bytes of a vector sprite
  std::string bitmap_;             // file bytes of a bitmap sprite
  std::shared_ptr<Sprite> sheet_;  // for regions
  Rect region_{};                  // pixels within the sheet
  Vector2 pixelSize_{64, 64};
  bool placeholder_ = false;
  int builtin_ = 0;  // 1 placeholder, 2 disc
  // Last texture handed out, so steady drawing skips the cache look-up.
  mutable const Texture* lastTexture_ = nullptr;
  mutable int lastWidth_ = -1;
  mutable uint64_t lastGeneration_ = 0;
  // The width asked for lately and since which frame, to tell a resting size from a tween.
  mutable int settleWidth_ = -1;
  mutable int64_t settleSince_ = 0;
  mutable const Texture* exactTexture_ = nullptr;
  mutable int exactWidth_ = -1;
  mutable uint64_t exactGeneration_ = 0;
};

}  // namespace engine
