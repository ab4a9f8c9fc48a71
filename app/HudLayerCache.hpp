#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"

struct SDL_Rect;

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace app {

/// Draws a UI subtree that rarely changes (boards, frames, icons, names, counts) as one
/// picture on a CPU display, where blending each of its layers every frame costs far more
/// than copying one picture with opaque middles. Sits on the panel's root object, drawn
/// before the root's children; `layer` is the first child holding the still parts, and the
/// moving ones (fills, live numbers) are later siblings drawn over the picture.
///
/// Each frame it sums up what the layer would draw (objects on, rects relative to the root,
/// colours, sprites and the textures they get, texts, numbers). While that stays as it was
/// when the picture was made, the picture is drawn and the layer is hidden; after a change
/// the layer is drawn as usual until it has held still for kSteadyFrames (so presses and
/// tweens never make a picture per frame, and sprites reach their exact-size rasters), then
/// a new picture is made. A root that only moves (slides) keeps its picture.
class HudLayerCache final : public engine::Graphic {
 public:
  engine::Ref<engine::GameObject> layer;

  static constexpr int kSteadyFrames = 14;
  /// How often a shown picture checks that its sprites' textures are still the ones in it.
  static constexpr int kTextureCheckFrames = 30;
  /// Off: every layer draws as usual (to compare, or on a display that draws on a GPU).
  static inline bool enabled = true;
  /// Pictures made since the program started.
  static uint64_t captures();

  HudLayerCache();
  ~HudLayerCache() override;
  void Awake() override;
  void OnDisable() override;
  void DrawGraphic(float alpha) override;
  /// Whether the picture stood for the layer in the last frame drawn.
  bool showingPicture() const { return showing_; }

 private:
  uint64_t Signature(engine::Rect me);
  uint64_t TextureKey();
  bool Capture(engine::Rect me);
  bool DrawOnScreen(const SDL_Rect& box, engine::Texture& into);
  bool DrawThroughTarget(const SDL_Rect& box, engine::Texture& into);
  void ShowLayer(bool on);
  void DrawPicture(engine::Rect me, float alpha);
  static void ReleaseAll();

  // Runs of one kind (clear, solid, see-through) along the picture's rows; rows alike are
  // kept once, so a copy skips what is clear and copies what is solid without blending.
  struct Run {
    int16_t x0, x1;
    bool solid;
  };
  struct RowSpan {
    int y0, y1;
    uint32_t first, count;  // into runs_
  };
  void FindRuns();
  bool CopyRuns(float x, float y);

  // Pictures are made this much bigger than asked, in both directions, to be used again.
  static constexpr int kRoom = 64;
  std::unique_ptr<engine::Texture> picture_;
  int picW_ = 0, picH_ = 0;  // the part of the picture in use
  std::vector<Run> runs_;
  std::vector<RowSpan> rows_;
  uint64_t key_ = 0;     // what the picture shows
  uint64_t seen_ = 0;    // what the layer showed last frame
  int steady_ = 0;       // frames `seen_` has held
  uint64_t texKey_ = 0;  // the sprites' textures in the picture
  int sinceTextureCheck_ = 0;
  float dx_ = 0, dy_ = 0;  // the picture's top-left from the root's
  bool empty_ = false;     // the layer draws nothing: no picture needed
  bool showing_ = false;
};

/// Moves every child of `root` under a new full-size "Layer" child and caches that layer
/// as one picture (children added to `root` later draw live, over it).
HudLayerCache* CacheChildrenAsPicture(engine::GameObject* root);

}  // namespace app
