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
  Sprite();
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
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
  /// SVGs are rasterised at the size first shown, then a picture in hand within reach of
  /// the wanted width serves (scaled) while the size moves; a width held for a few frames
  /// gets a picture of its own, so it can be copied without scaling. Null without a display.
  const Texture* TextureFor(float w, float h, Rect& uv) const;
  /// Frames a vector sprite must keep one width before it gets a texture of exactly that width.
  static constexpr int kSettleFrames = 12;
  /// A moving size is drawn from a picture in hand within these factors of its width.
  static constexpr float kKeepSmaller = 0.8f;
  static constexpr float kKeepBigger = 2.0f;

  /// Pictures of this vector sprite kept at the moment.
  size_t pictureCount() const { return rasters_.size(); }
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
  // Pictures of a vector sprite at the sizes it was shown, a few at most (SpriteCache's).
  struct Raster {
    int width = 0;
    int height = 0;
    std::unique_ptr<Texture> texture;
    int64_t used = 0;       // last frame it was handed out
    bool exact = false;     // made for a size the sprite was shown at, not a size step
    size_t bytes = 0;       // what it held when last counted (SpriteCache's byte budget)
    int64_t heldUntil = 0;  // made or asked for ahead: kept within the budget until then
  };
  mutable std::vector<Raster> rasters_;
  mutable int64_t drawn_ = 0;  // last frame a picture of it was asked for
  // Last picture handed out and the width it was for, so steady drawing skips the look-up.
  mutable int lastIndex_ = -1;
  mutable int lastWidth_ = -1;
  mutable bool lastExact_ = false;
  mutable uint64_t lastGeneration_ = 0;
  // The width asked for lately and since which frame, to tell a resting size from a tween.
  mutable int settleWidth_ = -1;
  mutable int64_t settleSince_ = 0;
};

}  // namespace engine
