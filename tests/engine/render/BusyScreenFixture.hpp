/*
 * Paints a backdrop of 10-pixel cells coloured by position and reads the screen back, so that two
 * ways of drawing can be compared over the same Background by taking a Shot after each.
 */
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/MediaTestFixture.hpp"

namespace testing_media {

/// A 400×300 display with a busy background to blend pictures over, and its pixels read back.
class BusyScreenTest : public MediaTest {
 protected:
  int width() const override { return 400; }
  int height() const override { return 300; }

  void Background() {
    SDL_Renderer* r = display.renderer();
    for (int y = 0; y < height(); y += 10)
      for (int x = 0; x < width(); x += 10) {
        // The casts wrap past 255, so the cell at x 260 gets red 4.
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(x), static_cast<Uint8>(y), 140, 255);
        SDL_Rect cell{x, y, 10, 10};
        SDL_RenderFillRect(r, &cell);
      }
  }
  std::vector<uint32_t> Shot() {
    std::vector<uint32_t> px(static_cast<size_t>(width() * height()));
    SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                         width() * 4);
    return px;
  }
};

}  // namespace testing_media
