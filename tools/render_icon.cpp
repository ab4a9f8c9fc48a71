// Renders the game's SVG icon to square PNGs: render_icon ICON.svg OUTDIR SIZE...
// Writes OUTDIR/<size>x<size>/apps/stairshot.png, the hicolor theme's layout.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Returns 0 when every size was written, 1 when SDL, reading or writing failed, and 2 for bad
// usage or a bad size. The last failure decides the code.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icon ICON.svg OUTDIR SIZE...\n");
    return 2;
  }
  if (SDL_Init(0) != 0) return 1;
  int code = 0;
  for (int i = 3; i < argc; ++i) {
    // Text that is not a number becomes 0 and is caught by the range check; a bad size is skipped
    // and the rest still render.
    int size = std::atoi(argv[i]);
    if (size < 8 || size > 2048) {
      std::fprintf(stderr, "render_icon: bad size '%s'\n", argv[i]);
      code = 2;
      continue;
    }
    // Opened again for each size, since loading consumes the stream. The sized loader does not
    // close it, so that happens here.
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!s) {
      std::fprintf(stderr, "render_icon: cannot read %s: %s\n", argv[1], IMG_GetError());
      code = 1;
      break;
    }
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path dir = std::filesystem::path(argv[2]) / dim / "apps";
    std::error_code ec;
    // With ec this does not throw; if the folder is missing afterwards, the save below reports it.
    std::filesystem::create_directories(dir, ec);
    std::string out = (dir / "stairshot.png").string();
    if (IMG_SavePNG(s, out.c_str()) != 0) {
      std::fprintf(stderr, "render_icon: cannot write %s: %s\n", out.c_str(), IMG_GetError());
      code = 1;
    }
    SDL_FreeSurface(s);
  }
  SDL_Quit();
  return code;
}
