/*
 * Paints a title card directly with SDL: a sky gradient, five steps and two lines of text. The
 * registered scene builder creates a BootScreen and hooks one render subsystem into the
 * application; its Render looks up a BootScreen and calls Draw. Start opens the fonts, Draw turns
 * them into textures when first needed, and OnDestroy releases both.
 */
#include "BootScene.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Display.hpp"

namespace app {

namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Draws the title card straight through SDL; the sprite/UI layer replaces it later.
class BootScreen final : public engine::Component {
 public:
  void Start() override {
    // A font that fails to open stays null; MakeText then returns null and DrawText skips that
    // line, so the rest of the card still appears.
    font_ = TTF_OpenFont(kFontPath, 72);
    small_ = TTF_OpenFont(kFontPath, 28);
    if (!font_ || !small_) engine::Debug::LogError(std::string("cannot open font ") + kFontPath);
  }
  void OnDestroy() override {
    for (SDL_Texture* t : {title_, subtitle_})
      if (t) SDL_DestroyTexture(t);
    if (font_) TTF_CloseFont(font_);
    if (small_) TTF_CloseFont(small_);
  }
  void Draw() {
    auto* d = engine::Display::current();
    if (!d) return;
    SDL_Renderer* r = d->renderer();
    int w = d->width(), h = d->height();
    // Sky gradient as thin bands: much cheaper than a blended triangle pair in software.
    const int band = 4;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (int y = 0; y < h; y += band) {
      float t = static_cast<float>(y) / static_cast<float>(h);
      // Linear blend from a at the top to b at the bottom: halfway down, red is 70 + 185 * 0.5,
      // cut to 162.
      auto mix = [t](int a, int b) { return static_cast<Uint8>(a + (b - a) * t); };
      SDL_SetRenderDrawColor(r, mix(70, 255), mix(150, 205), mix(230, 150), 255);
      SDL_Rect row{0, y, w, band};
      SDL_RenderFillRect(r, &row);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // A stair of platforms rising to the right.
    SDL_SetRenderDrawColor(r, 92, 64, 51, 255);
    for (int i = 0; i < 5; ++i) {
      // Bottom-aligned and taller with each i: at h = 960 the first two are 68 and 137 pixels
      // high. The extra pixel of width covers gaps left by integer division when w is not a
      // multiple of 5.
      SDL_Rect step{i * w / 5, h - (i + 1) * h / 14, w / 5 + 1, (i + 1) * h / 14};
      SDL_RenderFillRect(r, &step);
    }
    float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(engine::Time::time * 3.0));
    // Textures need the renderer, which is fetched in Draw, so they are made here and not in
    // Start.
    if (!title_) title_ = MakeText(r, font_, "STAIRSHOT");
    if (!subtitle_) subtitle_ = MakeText(r, small_, "draw, aim, release");
    DrawText(r, title_, w / 2, h / 3, 255);
    // pulse stays within 0 to 1, so alpha runs from 160 to 255 and fits a Uint8.
    DrawText(r, subtitle_, w / 2, h / 3 + 80, static_cast<Uint8>(160 + 95 * pulse));
  }

 private:
  // Text is rasterised once; drawing it each frame is a plain copy.
  static SDL_Texture* MakeText(SDL_Renderer* r, TTF_Font* f, const char* text) {
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, {255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
  }
  static void DrawText(SDL_Renderer* r, SDL_Texture* t, int cx, int cy, Uint8 alpha) {
    if (!t) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_Rect dst{cx - tw / 2, cy - th / 2, tw, th};
    // Drop shadow so the title reads on the bright sky.
    SDL_Rect shadow = dst;
    shadow.x += 4;
    shadow.y += 4;
    // The glyphs are white, so the colour mod can tint one texture for the shadow; it must go back
    // to white before the real text is copied.
    SDL_SetTextureColorMod(t, 30, 40, 80);
    SDL_RenderCopy(r, t, nullptr, &shadow);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_RenderCopy(r, t, nullptr, &dst);
  }
  TTF_Font* font_ = nullptr;
  TTF_Font* small_ = nullptr;
  SDL_Texture* title_ = nullptr;
  SDL_Texture* subtitle_ = nullptr;
};

class BootRenderer final : public engine::Subsystem {
 public:
  void Render() override {
    if (auto* b = engine::FindObjectOfType<BootScreen>()) b->Draw();
  }
};

}  // namespace

void RegisterBootScene() {
  static BootRenderer renderer;
  // The builder may run more than once, and this flag keeps the renderer from being added, and the
  // card drawn, twice. Both are static because they must outlive this call.
  static bool added = false;
  engine::SceneManager::Register("boot", [] {
    engine::GameObject::Create("BootScreen")->AddComponent<BootScreen>();
    if (!added && engine::Application::current()) {
      engine::Application::current()->AddSubsystem(&renderer);
      added = true;
    }
  });
}

}  // namespace app
