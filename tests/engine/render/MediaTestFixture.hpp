#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UISystem.hpp"
#include "foundation/SingletonQuitFlags.hpp"

namespace testing_media {

/// A headless display with the input, render and UI subsystems, driven frame by frame.
class MediaTest : public ::testing::Test {
 protected:
  virtual int width() const { return 540; }
  virtual int height() const { return 960; }

  void SetUp() override {
    ASSERT_EQ(SDL_Init(0), 0);
    if (!TTF_WasInit()) {
      ASSERT_EQ(TTF_Init(), 0);
    }
    ASSERT_TRUE(display.Open("test", width(), height(), true));
    engine::Time::Reset();
    engine::Canvas::SetSafeArea({});
    engine::AppOptions options;
    options.headless = true;
    app = std::make_unique<engine::Application>(options);
    input = std::make_unique<engine::InputSystem>();
    render = std::make_unique<engine::RenderSystem>();
    ui = std::make_unique<engine::UISystem>(*render);
    app->AddSubsystem(input.get());
    app->AddSubsystem(render.get());
  }

  void TearDown() override {
    engine::Runtime::Get().Clear();
    // Clearing ends the run for every persistent manager; the next test starts a new one.
    SingletonQuitFlags::ResetAllForTests();
    ui.reset();
    render.reset();
    input.reset();
    app.reset();
    display.Close();
    engine::Time::Reset();  // a popup left open may have paused the clock
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) app->Frame(1.0 / 60);
  }

  void Click(engine::Vector2 p) {
    engine::Input::InjectPointerDown(p);
    Frame();
    engine::Input::InjectPointerUp(p);
    Frame();
  }

  /// Reads one pixel of what was drawn last (0xAARRGGBB).
  uint32_t Pixel(int x, int y) {
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(display.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px;
  }
  static int R(uint32_t p) { return (p >> 16) & 255; }
  static int G(uint32_t p) { return (p >> 8) & 255; }
  static int B(uint32_t p) { return p & 255; }

  engine::Display display;
  std::unique_ptr<engine::Application> app;
  std::unique_ptr<engine::InputSystem> input;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UISystem> ui;
};

/// A media test with a world to draw: three sorting layers ("Background", "Default",
/// "Front"), no cached sprites, and a main camera at 100 px per unit on the 960-high screen
/// clearing to blue.
class WorldTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    engine::SpriteCache::Clear();
    engine::SortingLayer::Define({"Background", "Default", "Front"});
    engine::GameObject* cam = engine::GameObject::Create("cam");
    cam->set_tag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.8f;
    camera->backgroundColor = engine::Color::FromBytes(0, 0, 255);
  }
  engine::Camera* camera = nullptr;
};

}  // namespace testing_media
