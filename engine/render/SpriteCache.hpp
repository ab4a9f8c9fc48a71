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
  /// Forgets every sprite and texture (tests).
  static void Clear();
  static size_t textureCount();
  static size_t rasterisations();
  /// Changes whenever textures are dropped, so holders of texture pointers know to ask again.
  static uint64_t generation();  // how many times a picture was drawn into a texture
};

}  // namespace engine
