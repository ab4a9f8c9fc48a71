#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Sprite;
class Texture;

/// Loaded sprites by path and their rasterised textures by path and pixel size. Textures
/// are dropped when the renderer closes and made again on demand.
class SpriteCache {
 public:
  /// Folder that relative sprite paths are read from (assets/sprites of the source tree
  /// unless STAIRSHOT_ASSETS or this call say otherwise).
  static void SetRoot(std::string dir);
  static std::string Resolve(const std::string& path);

  static std::shared_ptr<Sprite> Load(const std::string& path);
  /// The one texture of a bitmap or built-in picture (a vector sprite's pictures come from
  /// ForWidth).
  static const Texture* Raster(const Sprite& s, int width, int height);
  /// A picture of a vector sprite for drawing it `wanted` pixels wide: one within a pixel
  /// of that width if there is one, else (a width that rested, within this frame's budget)
  /// one made for it, else the nearest in reach, else one made at a size step. The first
  /// picture of a sprite is made at the width it is first shown at.
  static const Texture* ForWidth(const Sprite& s, float wanted, bool settled);
  /// Makes a picture of a vector sprite for this width unless one within a pixel of it is
  /// kept; true if one was made. With `turned`, for a sprite drawn turned (a figure's parts),
  /// the picture's premultiplied copy is made too, so its first turned draw makes nothing.
  static bool Prepare(const Sprite& s, float width, bool turned = false);
  /// Pictures kept per sprite; the one handed out least lately goes first.
  static constexpr size_t kRastersPerSprite = 8;
  /// Sprites that keep pictures, at most: past it, the ones drawn least lately lose theirs
  /// once they have not been drawn for kIdleFrames (half a minute), so what earlier stages
  /// showed (enemies' looks, screens not opened again) does not pile up.
  static constexpr size_t kMostSprites = 160;
  static constexpr int64_t kIdleFrames = 1800;
  /// A picture of a size a sprite has not been shown at for this long (two minutes) goes,
  /// unless it is the one it was shown with last.
  static constexpr int64_t kStalePictureFrames = 4 * kIdleFrames;
  /// Pixels of pictures for rested widths rasterised per frame at most; past it a sprite is
  /// drawn from the nearest picture in hand until a later frame (the first one always goes).
  static constexpr int kExactPixelsPerFrame = 160 * 1000;
  /// How far a picture in hand may be blown up to stand in for a size out of reach; past
  /// it the size's step is made at once, whatever the frame's share of work done ahead.
  static constexpr float kMostStretch = 2.0f;
  /// Bytes the sprites' pictures may hold together, their kept copies and twins and the
  /// spare twins included: this many screens' worth of pixels (pictures are drawn at the
  /// screen's scale, so a bigger screen holds as many pictures), and at least
  /// kPictureBudgetFloor (small screens: text, icons and size steps do not shrink with them).
  /// It is what a stage shows with what is made ahead for the next (the menu's screens, the
  /// HUD, the figures): a 40-stage run at 540×960 holds 22-24 MB. Past it the spare twins go
  /// first, the one parked first before the others, then the pictures handed out least lately
  /// (the kinds of stages long over), never one handed out in this frame (a frame can hold
  /// more for a moment); one needed again is made again. (At eleven screens, pictures of the
  /// battle's own effects went and were made again in its frames.)
  static constexpr int kPictureBudgetScreens = 12;
  static constexpr size_t kPictureBudgetFloor = size_t{16} << 20;
  /// A picture made (or asked for again) ahead of being shown is not dropped for the budget
  /// for this long (half a minute), so what was drawn ahead is there when it shows.
  static constexpr int64_t kPreparedHoldFrames = kIdleFrames;
  /// A budget in bytes instead (0: the screens' worth above, of the current display).
  static void SetPictureBudget(size_t bytes);
  static size_t pictureBudget();
  /// Pictures dropped so far to stay within the budget, and spare twins freed for it.
  static size_t budgetDrops();
  static size_t sparesDropped();
  /// Whether a rested width was left for a later frame in this one.
  static bool overBudget();
  /// Drops the pictures of sprites not drawn lately (see kMostSprites); the render system
  /// calls it every frame.
  static void EndFrame();
  /// Pictures made for widths a sprite was shown at (the others are size steps, bitmaps
  /// and built-ins: textureCount).
  static size_t exactTextureCount();
  /// Bytes of the pictures kept (their twins included).
  static size_t pictureBytes();
  /// Sprites holding any picture.
  static size_t spritesWithPictures();
  /// Drops every sprite's pictures (made again when next drawn).
  static void DropPictures();
  /// Forgets every sprite and texture (tests).
  static void Clear();
  static size_t textureCount();
  /// How many times a picture was drawn into a texture.
  static size_t rasterisations();
  /// Called with each vector picture as it is drawn into a texture (benches tell which
  /// pictures a battle frame made); null: none.
  using RasterWatcher = void (*)(const Sprite& sprite, int width, int height);
  static inline RasterWatcher onRaster = nullptr;
  /// Each picture kept: its sprite, size, bytes and the last frame it was handed out in
  /// (benches list what the cache holds).
  using PictureVisitor = void (*)(const Sprite& sprite, int width, int height, size_t bytes,
                                  int64_t used, void* context);
  static void ForEachPicture(PictureVisitor visit, void* context);
  /// Sprites loaded, and the bytes of their files they keep (to rasterise them again).
  static size_t spritesLoaded();
  static size_t sourceBytes();
  /// How many picture files were read (and parsed) so far.
  static size_t filesRead();
  /// Changes whenever textures are dropped, so holders of texture pointers know to ask again.
  static uint64_t generation();

 private:
  static const Texture* MakeRaster(const Sprite& s, int width, int height, bool exact);
  static bool DropOldest(const Sprite& s, int64_t frame);
  // Drops the pictures handed out least lately, none of this frame's, until `incoming`
  // more bytes fit in the budget.
  static void MakeRoom(size_t incoming, int64_t frame);
  // Counts every picture's bytes again (twins are made after the picture).
  static void Recount();
};

}  // namespace engine
