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
  static const Texture* Raster(const Sprite& s, int width, int height);
  /// A texture of exactly this size for a sprite resting at it. Only the latest few sizes
  /// per sprite are kept; dropping one changes the generation.
  static const Texture* RasterExact(const Sprite& s, int width, int height);
  static constexpr size_t kExactPerSprite = 3;
  /// Pixels of exact-size textures rasterised per frame at most; past it RasterExact
  /// returns null for pictures not made yet (the first one of a frame always goes).
  static constexpr int kExactPixelsPerFrame = 160 * 1000;
  /// Whether RasterExact left a picture for a later frame in this one.
  static bool overBudget();
  static size_t exactTextureCount();
  /// Forgets every sprite and texture (tests).
  static void Clear();
  static size_t textureCount();
  /// How many times a picture was drawn into a texture.
  static size_t rasterisations();
  /// Changes whenever textures are dropped, so holders of texture pointers know to ask again.
  static uint64_t generation();
};

}  // namespace engine
