#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

class Texture;

/// Text through SDL2_ttf with DejaVu Sans. Sizes are in pixels; each (text, size, style)
/// is rendered once into a white picture and reused while it keeps being drawn, tinted
/// per draw. The pictures are kept textures drawn into again for new texts, within a byte
/// budget, so text that changes (counters, timers) makes no new texture once warm. A
/// missing font is logged with its path and text shows as placeholder blocks.
class Font {
 public:
  enum Style : int { Regular = 0, Bold = 1, Italic = 2 };

  /// Font files for regular, bold, italic and bold italic (DejaVu Sans by default).
  static void SetFiles(std::string regular, std::string bold, std::string italic,
                       std::string boldItalic);
  static const std::string& File(int style);

  /// Width and height in pixels of one line of text.
  static Vector2 Measure(std::string_view text, int px, int style = Regular);
  static float LineHeight(int px, int style = Regular);
  static float Ascent(int px, int style = Regular);
  /// Where the white picture of a text is: `uv` of `texture`, `width`×`height` pixels.
  struct Rendered {
    const Texture* texture = nullptr;
    Rect uv;
    int width = 0, height = 0;
  };
  /// The cached white picture of this text; no texture without a display or for empty
  /// text. Valid until the next call (a new text may take a picture not drawn lately).
  static Rendered Render(std::string_view text, int px, int style = Regular);
  /// Draws text with its top-left at `pos` (screen pixels).
  static void Draw(std::string_view text, int px, int style, Vector2 pos, Color color);
  /// True when the font files opened (false draws placeholders).
  static bool available(int style = Regular);

  /// Frees texts not drawn for a while; the render system calls this once per frame.
  static void EndFrame();
  static void ClearCache();
  /// Closes every open font face; call before TTF_Quit.
  static void CloseAll();
  static size_t cachedTexts();
  /// Pixel bytes of the text pictures kept (in use and spare).
  static size_t cachedBytes();
  static size_t renderCount();  // how many times text was rasterised
};

}  // namespace engine
