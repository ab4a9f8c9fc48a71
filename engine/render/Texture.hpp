#pragma once
#include <memory>

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

/// A picture uploaded to the current renderer. Owns its SDL texture.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Uploads a surface to the current display's renderer; null without a display.
  static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface);

  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Texture* sdl() const { return texture_; }

 private:
  Texture() = default;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
