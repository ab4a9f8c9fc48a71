#pragma once
#include <memory>

#include "engine/render/Renderer.hpp"

namespace engine {

class GameObject;
class Sprite;
class Texture;

/// Draws a sprite at its transform (position, rotation, scale; a negative scale mirrors).
class SpriteRenderer final : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  /// Size in world units; zero means the sprite's own size.
  Vector2 size{};

  /// Size in world units before the transform's scale.
  Vector2 drawSize() const;
  /// The four world corners (top-left, top-right, bottom-right, bottom-left as drawn).
  void WorldCorners(Vector2 out[4]) const;
  void Draw(const RenderView& view) override;
  bool Footprint(const RenderView& view, DrawFootprint& out) override;

  /// Makes now the pictures the sprite renderers under `root` (shown or hidden) need to be
  /// drawn as they stand at this many screen pixels per world unit (0: the main camera's
  /// now), so switching them on later rasterises nothing: for figures built ahead of their
  /// round, maybe while the camera is still on its way. With `turned` (a figure, whose limbs
  /// turn) their premultiplied copies too. Returns how many were made.
  static int PreparePictures(const GameObject& root, float pixelsPerUnit = 0, bool turned = false);

 private:
  // Screen corners, texture and part of it for this view; false when nothing shows.
  bool Prepare(const RenderView& view, Vector2 p[4], const Texture*& tex, Rect& uv) const;
  // What the footprint of a render pass worked out, for that pass's draw.
  struct Prepared {
    uint64_t pass = 0;
    uint64_t generation = 0;
    Vector2 centre;
    float ppu = 0;
    bool shows = false;
    Vector2 corners[4];
    const Texture* texture = nullptr;
    Rect uv;
  };
  Prepared prepared_;
};

}  // namespace engine
