#pragma once
// Runs the real program headless at 1080x1920 and reads its last frame, for screenshot
// tests that check simple pixel facts; the PNG stays under the build folder.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../engine/store/TempDir.hpp"

namespace program_shot {

namespace fs = std::filesystem;

struct Shot {
  SDL_Surface* s = nullptr;
  ~Shot() {
    if (s) SDL_FreeSurface(s);
  }
  // Pixel at (x, y) from the top-left.
  SDL_Color At(int x, int y) const {
    auto* px = static_cast<const uint32_t*>(s->pixels);
    uint32_t v = px[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
};

inline bool Near(SDL_Color c, int r, int g, int b, int tolerance = 18) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
         std::abs(c.b - b) <= tolerance;
}

// Runs a view at 1080x1920 and loads its last frame.
inline bool Take(Shot& shot, const std::string& name, const std::string& args) {
  testing_store::TempDir dir;
  // Next to the program, wherever the tests are run from.
  fs::path png = fs::path(STAIRSHOT_BINARY).parent_path() / ("ui-" + name + ".png");
  std::string cmd = std::string(STAIRSHOT_BINARY) + " --headless --size 1080x1920 --seed 2 " +
                    args + " --data-dir " + dir.path().string() + " --screenshot " + png.string() +
                    " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return false;
  shot.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return shot.s && shot.s->w == 1080 && shot.s->h == 1920;
}

}  // namespace program_shot
