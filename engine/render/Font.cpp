#include "engine/render/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

constexpr int64_t kKeepFrames = 120;  // drop text textures unused this long

struct Entry {
  std::string text;
  int px = 0;
  int style = 0;
  std::unique_ptr<Texture> texture;
  int64_t lastUsed = 0;
};

struct State {
  std::array<std::string, 4> files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};
  std::map<std::pair<int, int>, TTF_Font*> faces;  // (style, px)
  std::array<bool, 4> failed{};
  std::unordered_map<uint64_t, Entry> texts;
  int64_t frame = 0;
  size_t renders = 0;
  bool hooked = false;
};

State& S() {
  static State s;
  if (!s.hooked) {
    s.hooked = true;
    Display::OnRendererClosing([] { S().texts.clear(); });
  }
  return s;
}

int Clamp(int px) {
  return std::clamp(px, 4, 400);
}
int StyleIndex(int style) {
  return std::clamp(style, 0, 3);
}

TTF_Font* Face(int style, int px) {
  State& s = S();
  style = StyleIndex(style);
  px = Clamp(px);
  auto key = std::make_pair(style, px);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
  TTF_Font* f = nullptr;
  if (!s.failed[static_cast<size_t>(style)]) {
    if (!TTF_WasInit()) TTF_Init();
    f = TTF_OpenFont(s.files[static_cast<size_t>(style)].c_str(), px);
    if (!f) {
      s.failed[static_cast<size_t>(style)] = true;
      Debug::LogError("cannot open font '" + s.files[static_cast<size_t>(style)] +
                      "': " + TTF_GetError() + "; text shows as blocks");
    }
  }
  s.faces[key] = f;
  return f;
}

uint64_t Key(std::string_view text, int px, int style) {
  uint64_t h = std::hash<std::string_view>{}(text);
  return h ^ (static_cast<uint64_t>(px) << 48) ^ (static_cast<uint64_t>(style) << 60) ^
         (static_cast<uint64_t>(px) * 0x9E3779B97F4A7C15ull);
}

}  // namespace

void Font::SetFiles(std::string regular, std::string bold, std::string italic,
                    std::string boldItalic) {
  State& s = S();
  CloseAll();
  s.files = {std::move(regular), std::move(bold), std::move(italic), std::move(boldItalic)};
  s.failed = {};
}

const std::string& Font::File(int style) {
  return S().files[static_cast<size_t>(StyleIndex(style))];
}

bool Font::available(int style) {
  return Face(style, 16) != nullptr;
}

Vector2 Font::Measure(std::string_view text, int px, int style) {
  TTF_Font* f = Face(style, px);
  if (!f)
    return {0.6f * static_cast<float>(Clamp(px)) * static_cast<float>(text.size()),
            LineHeight(px, style)};
  if (text.empty()) return {0, static_cast<float>(TTF_FontHeight(f))};
  int w = 0, h = 0;
  // The font wants a terminated string; one buffer serves every call (layouts measure
  // each frame).
  static std::string s;
  s.assign(text);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float Font::LineHeight(int px, int style) {
  TTF_Font* f = Face(style, px);
  return f ? static_cast<float>(TTF_FontHeight(f)) : 1.2f * static_cast<float>(Clamp(px));
}

float Font::Ascent(int px, int style) {
  TTF_Font* f = Face(style, px);
  return f ? static_cast<float>(TTF_FontAscent(f)) : 0.95f * static_cast<float>(Clamp(px));
}

const Texture* Font::Render(std::string_view text, int px, int style) {
  State& s = S();
  if (text.empty() || !Display::current()) return nullptr;
  px = Clamp(px);
  uint64_t key = Key(text, px, style);
  auto it = s.texts.find(key);
  if (it != s.texts.end() && it->second.text == text && it->second.px == px &&
      it->second.style == style) {
    it->second.lastUsed = s.frame;
    return it->second.texture.get();
  }
  TTF_Font* f = Face(style, px);
  if (!f) return nullptr;
  std::string str(text);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, str.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  ++s.renders;
  Entry e;
  e.text = std::move(str);
  e.px = px;
  e.style = style;
  e.texture = Texture::FromSurface(surf);
  e.lastUsed = s.frame;
  SDL_FreeSurface(surf);
  Entry& slot = s.texts[key];
  slot = std::move(e);
  return slot.texture.get();
}

void Font::Draw(std::string_view text, int px, int style, Vector2 pos, Color color) {
  if (text.empty()) return;
  if (!Face(style, px)) {
    // Visible stand-in so a missing font is noticed but nothing breaks.
    Vector2 m = Measure(text, px, style);
    Rect uv;
    const Texture* t = Sprite::Placeholder()->TextureFor(m.x, m.y, uv);
    Vector2 q[4] = {pos, {pos.x + m.x, pos.y}, {pos.x + m.x, pos.y + m.y}, {pos.x, pos.y + m.y}};
    Painter::DrawQuad(t, uv, q, Color(1, 1, 1, color.a));
    return;
  }
  const Texture* t = Render(text, px, style);
  if (!t) return;
  float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  Vector2 q[4] = {pos, {pos.x + w, pos.y}, {pos.x + w, pos.y + h}, {pos.x, pos.y + h}};
  Painter::DrawQuad(t, {0, 0, 1, 1}, q, color);
}

void Font::EndFrame() {
  State& s = S();
  ++s.frame;
  if (s.frame % 30 != 0) return;
  std::erase_if(s.texts,
                [&](const auto& kv) { return s.frame - kv.second.lastUsed > kKeepFrames; });
}

void Font::ClearCache() {
  S().texts.clear();
}

void Font::CloseAll() {
  State& s = S();
  s.texts.clear();
  for (auto& [k, f] : s.faces)
    if (f) TTF_CloseFont(f);
  s.faces.clear();
  s.failed = {};
}
size_t Font::cachedTexts() {
  return S().texts.size();
}
size_t Font::renderCount() {
  return S().renders;
}

}  // namespace engine
