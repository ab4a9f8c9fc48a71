#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/SoftBlit.hpp"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

/// A picture uploaded to the current renderer. Owns its SDL texture, and the mirrored twin
/// made from it where the painter cannot mirror while copying.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Uploads a surface to the current display's renderer; null without a display. With
  /// `turnable`, a small picture on a CPU display keeps its pixels so it can be drawn
  /// turned without the renderer's triangles (sprites; text is never turned).
  static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface, bool turnable = false);
  /// Puts a surface of this texture's size in place of its pixels, reusing its storage;
  /// false (nothing changed) when the sizes differ or the CPU cannot write it.
  bool Refill(SDL_Surface* surface);
  /// An opaque texture the Painter can draw into; null without a display or support.
  static std::unique_ptr<Texture> RenderTarget(int width, int height);
  /// A texture whose pixels the CPU reads and writes (software displays only, else null).
  static std::unique_ptr<Texture> Readable(int width, int height);

  /// The same picture mirrored left to right, made on first use; null if the renderer
  /// cannot draw into textures. The painter on a CPU screen mirrors while copying instead.
  const Texture* MirroredX() const;
  /// Whether the mirrored twin has been made.
  bool hasMirroredTwin() const { return mirror_ != nullptr; }
  /// A texture of its own with the pixels of the part at (x, y), `w`×`h` (null without a
  /// display or outside the picture).
  std::unique_ptr<Texture> Duplicate(int x, int y, int w, int h) const;
  /// For a big picture (one cut into bands) whose pixels the CPU blends: a twin with a tint
  /// (0xRRGGBBAA) multiplied in, once that tint has been asked for over kTintSettleFrames
  /// frames in a row, so it is not multiplied again each frame. Null for anything else
  /// (small pictures, white, a tint still changing): the painter tints while blending, to
  /// the same pixels. Keeps the few tints used lately.
  const Texture* SteadyTint(uint32_t rgba) const;
  static constexpr int kTintSettleFrames = 1;
  static constexpr size_t kMaxTints = 8;
  /// A tint not asked for over this many frames gives its twin to a new tint of the same
  /// picture (filled again in place) instead of a new one being made.
  static constexpr int64_t kTintGoneFrames = 1;
  size_t tintCount() const { return tintCount_; }
  /// Twins of pictures that went, kept to be filled again for new pictures of their size.
  static constexpr size_t kSpareTwins = 24;
  static size_t spareTwins();
  /// Bytes the spare twins hold.
  static size_t spareBytes();
  /// Frees the spare twin parked first; the bytes it held (0: none was left).
  static size_t DropOldestSpare();

  /// A run of rows of the picture: the columns with any ink, and within them the longest
  /// run of columns that is fully opaque on every row (ox0 == ox1: none).
  using Band = soft::Band;
  /// The picture's rows cut into bands, rows without ink left out; empty when not worked out
  /// (small pictures, render targets), meaning: one piece, ink anywhere.
  const std::vector<Band>& bands() const { return bands_; }
  /// Pictures at least this big are cut into bands when uploaded.
  static constexpr int kBandMinPixels = 128 * 128;
  static constexpr int kBandRows = 16;
  /// Cuts a 32-bit ARGB pixel block into bands, into `out` (its storage reused).
  static void FindBands(const uint32_t* pixels, int width, int height, int pitchPixels,
                        std::vector<Band>& out);

  /// The picture's pixels, alpha-premultiplied ARGB rows, for small turnable pictures on a
  /// CPU display (null otherwise). Made on first use, when the picture is first drawn
  /// turned: most pictures never are, and would hold it for nothing.
  const uint32_t* premultiplied() const;
  /// Whether the premultiplied copy is held now.
  bool hasPremultiplied() const { return premultipliedFresh_; }
  static constexpr int kCpuCopyMaxPixels = 384 * 384;

  /// The picture's own pixels (straight ARGB rows of `pitchPixels()`) on a CPU display,
  /// where the painter blends them itself; null elsewhere and for render targets.
  const uint32_t* pixels() const { return pixels_; }
  /// The same pixels to write (readable textures only, else null); call PixelsChanged after.
  uint32_t* writablePixels() { return readable_ ? const_cast<uint32_t*>(pixels_) : nullptr; }
  /// Works out the bands again after the pixels were written, and drops the twins made
  /// from the old ones.
  void PixelsChanged();
  int pitchPixels() const { return pitch_; }

  int width() const { return width_; }
  int height() const { return height_; }
  /// Bytes of pixels it holds: its own, its kept copy and the twins made from it.
  size_t bytes() const;
  SDL_Texture* sdl() const { return texture_; }

 private:
  Texture() = default;
  // A copy of the pixels, mirrored when asked, into a new texture; on the CPU with a tint
  // (0xRRGGBBAA) multiplied in.
  std::unique_ptr<Texture> Copy(bool mirror, uint32_t rgba = 0xFFFFFFFFu) const;
  std::unique_ptr<Texture> CopyByRenderer(bool mirror, const SDL_Rect* part = nullptr) const;
  // A texture the CPU can read, of this size; its pixels are then filled by the caller.
  static std::unique_ptr<Texture> Readable(int width, int height, uint32_t** pixels, int* pitch);
  // Bands from ARGB pixels of this texture's size; the twins and the premultiplied copy
  // made from the old pixels are dropped.
  void Derive(const uint32_t* pixels, int pitchPixels, bool alpha);
  struct Tint {
    uint32_t rgba = 0;
    uint32_t renderer = 0;  // the renderer the twin was made on (see Spares)
    int64_t since = 0;      // first of the frames in a row it was asked for
    int64_t last = 0;
    std::unique_ptr<Texture> texture;
  };
  // The twin of `rgba`, from a spare of this size filled again or a new texture.
  std::unique_ptr<Texture> MakeTint(uint32_t rgba) const;
  // Writes these pixels under `rgba` into a twin of this size (its storage kept).
  void FillTint(Texture& twin, uint32_t rgba) const;
  // A twin's bands under this tint.
  void SeeThroughBands(uint32_t rgba);
  // Gives the tinted twins to the spares.
  void DropTwins() const;
  // Held in place (no list to allocate per picture).
  mutable std::array<Tint, kMaxTints> tints_;
  mutable size_t tintCount_ = 0;
  SDL_Texture* texture_ = nullptr;
  mutable std::unique_ptr<Texture> mirror_;
  mutable bool mirrorTried_ = false;
  bool readable_ = false;
  bool keepPremultiplied_ = false;
  // Whether premultiplied_ matches the pixels (its storage is kept when they change).
  mutable bool premultipliedFresh_ = false;
  std::vector<Band> bands_;
  mutable std::vector<uint32_t> premultiplied_;
  const uint32_t* pixels_ = nullptr;
  int pitch_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
