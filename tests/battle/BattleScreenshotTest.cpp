// The HUD and the battle's screens through the real program at 1080x1920, saved under the
// build folder (battle-*.png) for a person to look at; the checks are simple pixel facts.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../engine/store/TempDir.hpp"

namespace {

// The picture a view leaves after enough frames for a round to start, as RGBA.
SDL_Surface* View(const std::string& scene, const std::string& language) {
  testing_store::TempDir dir;
  // Next to the program, wherever the tests are run from.
  std::filesystem::path png = std::filesystem::path(STAIRSHOT_BINARY).parent_path() /
                              ("battle-" + scene + "-" + language + ".png");
  std::string cmd = std::string(STAIRSHOT_BINARY) +
                    " --headless --size 1080x1920 --seed 3 --frames 480 --scene " + scene +
                    " --language " + language + " --data-dir " + dir.path().string() +
                    " --screenshot " + png.string() + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

SDL_Color At(const SDL_Surface* s, int x, int y) {
  auto* px = static_cast<const uint32_t*>(s->pixels);
  SDL_Color c;
  SDL_GetRGBA(px[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

enum class Hue { Green, Blue, Orange, Grey };

bool Is(SDL_Color c, Hue h) {
  switch (h) {
    case Hue::Green:
      return c.g > c.r + 50 && c.g > c.b + 50;
    case Hue::Blue:
      return c.b > c.r + 80 && c.b > c.g + 30;
    case Hue::Orange:
      return c.r > 200 && c.g > 120 && c.g < 200 && c.b < 110;
    case Hue::Grey:
      return std::abs(c.r - c.g) < 20 && std::abs(c.b - c.g) < 30 && c.r > 80 && c.r < 170;
  }
  return false;
}

TEST(BattleScreenshot, EachViewShowsItsOwnColours) {
  struct Fact {
    const char* scene;
    int x, y;
    Hue hue;
    const char* what;
  } facts[] = {
      {"hud", 240, 233, Hue::Green, "the hero's health fill, top left"},
      {"hud", 410, 1660, Hue::Blue, "the shield booster, bottom"},
      {"buy-arrow", 150, 545, Hue::Orange, "the orange title band"},
      {"victory", 130, 345, Hue::Green, "the green victory band"},
      {"defeat", 130, 345, Hue::Grey, "the grey defeat band"},
  };
  for (const Fact& f : facts) {
    // The texts change with the language, the colours do not: one language per view.
    const char* language = std::string(f.scene) == "hud" ? "vi" : "en";
    SCOPED_TRACE(std::string(f.scene) + " " + language + ": " + f.what);
    SDL_Surface* s = View(f.scene, language);
    ASSERT_NE(s, nullptr);
    SDL_Color c = At(s, f.x, f.y);
    EXPECT_TRUE(Is(c, f.hue)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    SDL_FreeSurface(s);
  }
  SDL_Surface* s = View("continue", "en");
  ASSERT_NE(s, nullptr);
  SDL_Color band = At(s, 150, 525);  // the red title band
  EXPECT_TRUE(band.r > 200 && band.g < 120 && band.b < 120) << int(band.r) << "," << int(band.g);
  SDL_FreeSurface(s);
}

}  // namespace
