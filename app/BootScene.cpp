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
    font_ = TTF_OpenFont(kFontPath, 72);
    small_ = TTF_OpenFont(kFontPath, 28);
    if (!font_ || !small_) engine::Debug::LogError(std::string("cannot open font ") + kFontPath);
  }
  void OnDestroy() override {
    if (font_) TTF_CloseFont(font_);
    if (small_) TTF_CloseFont(small_);
  }
  void Draw() const {
    auto* d = engine::Display::current();
    if (!d) return;
    SDL_Renderer* r = d->renderer();
    int w = d->width(), h = d->height();
    SDL_Vertex v[4];
    SDL_Color top{70, 150, 230, 255}, bottom{255, 205, 150, 255};
    v[0] = {{0, 0}, top, {0, 0}};
    v[1] = {{float(w), 0}, top, {0, 0}};
    v[2] = {{0, float(h)}, bottom, {0, 0}};
    v[3] = {{float(w), float(h)}, bottom, {0, 0}};
    int idx[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
    // A stair of platforms rising to the right.
    SDL_SetRenderDrawColor(r, 92, 64, 51, 255);
    for (int i = 0; i < 5; ++i) {
      SDL_Rect step{i * w / 5, h - (i + 1) * h / 14, w / 5 + 1, (i + 1) * h / 14};
      SDL_RenderFillRect(r, &step);
    }
    float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(engine::Time::time * 3.0));
    DrawText(r, font_, "STAIRSHOT", w / 2, h / 3, {255, 255, 255, 255});
    DrawText(r, small_, "draw, aim, release", w / 2, h / 3 + 80,
             {255, 255, 255, static_cast<Uint8>(160 + 95 * pulse)});
  }

 private:
  static void DrawText(SDL_Renderer* r, TTF_Font* f, const char* text, int cx, int cy,
                       SDL_Color c) {
    if (!f) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, c);
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_Rect dst{cx - s->w / 2, cy - s->h / 2, s->w, s->h};
    // Drop shadow so the title reads on the bright sky.
    SDL_Rect shadow = dst;
    shadow.x += 4;
    shadow.y += 4;
    SDL_SetTextureColorMod(t, 30, 40, 80);
    SDL_RenderCopy(r, t, nullptr, &shadow);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_RenderCopy(r, t, nullptr, &dst);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
  }
  TTF_Font* font_ = nullptr;
  TTF_Font* small_ = nullptr;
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
