// The HUD's numbers keep their digits' pictures: once drawn at a size, a number changes
// without rasterising or allocating, even after the font's cache has let those texts go
// (a number inside a HUD picture is not drawn at all until it changes).
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "HeapCount.hpp"
#include "battle/HudNumber.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"

namespace {

class HudNumberTest : public testing_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Canvas");
    engine::RectTransform* rt = engine::UIFactory::CreateRect(canvas->transform(), "Number",
                                                              {0.5f, 0.5f}, {0, 0}, {500, 140});
    number = rt->gameObject()->AddComponent<HudNumber>();
    number->color = engine::Color(1, 0.85f, 0.3f, 1);
    Frame();
  }
  void Shot(std::vector<uint32_t>& into) {
    SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, into.data(),
                         width() * 4);
  }
  HudNumber* number = nullptr;
};

TEST_F(HudNumberTest, ChangingNumbersDrawTheSameDigitsWithoutRasterisingOrAllocating) {
  const long long values[] = {123, 9870, -45, 6, 30};
  const size_t n = std::size(values);
  std::vector<std::vector<uint32_t>> first(n), again(n);
  for (size_t i = 0; i < n; ++i) {
    first[i].resize(static_cast<size_t>(width() * height()));
    again[i].resize(first[i].size());
    number->SetValue(values[i]);
    Frame();
    Shot(first[i]);
  }
  engine::Font::ClearCache();  // as when the digits were not drawn for a while
  size_t renders = engine::Font::renderCount();
  long allocations = 0;
  {
    HeapCount heap;
    for (size_t i = 0; i < n; ++i) {
      number->SetValue(values[i]);
      Frame();
      Shot(again[i]);
    }
    allocations = heap.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(engine::Font::renderCount(), renders);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(again[i], first[i]) << values[i];
  EXPECT_NE(first[0], first[1]);
}

}  // namespace
