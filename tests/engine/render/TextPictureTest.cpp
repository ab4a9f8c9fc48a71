// Text is drawn from pictures kept and drawn into again for new texts, and labels lay out
// new texts over their kept layouts: what shows must be exactly what rendering each text
// afresh shows, and a label changing text must not allocate once warm.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeapCount.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/UIFactory.hpp"

using namespace engine;

namespace {

class TextPictureTest : public testing_media::MediaTest {
 protected:
  std::vector<uint32_t> Screen() {
    std::vector<uint32_t> px(static_cast<size_t>(width() * height()));
    SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                         width() * 4);
    return px;
  }
  // The text rendered by the font into a texture of its own and drawn whole.
  void DrawOnItsOwn(const std::string& text, int px, int style, Vector2 at, Color c) {
    TTF_Font* f = TTF_OpenFont(Font::File(style).c_str(), px);
    ASSERT_NE(f, nullptr);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(s, nullptr);
    std::unique_ptr<Texture> t = Texture::FromSurface(s);
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    SDL_FreeSurface(s);
    TTF_CloseFont(f);
    Vector2 q[4] = {at, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}};
    Painter::DrawQuad(t.get(), {0, 0, 1, 1}, q, c);
  }
  static void ForgetUnusedTexts() {
    for (int i = 0; i < 200; ++i) Font::EndFrame();
  }
};

// Each text goes into the picture a longer one drew into and was tinted from before, so
// what is left of the old text, or an old tinted twin, would show.
TEST_F(TextPictureTest, TextInAKeptPictureLooksExactlyAsRenderedOnItsOwn) {
  struct Case {
    const char* text;
    int px;
    int style;
    Color color;
  };
  const Case cases[] = {
      {"Chạm để chơi", 44, Font::Regular, Color::white()},
      {"Nâng cấp vũ khí", 36, Font::Bold, Color(1, 0.84f, 0, 1)},
      {"Phần thưởng: 1 250 vàng", 28, Font::Italic, Color(0.2f, 1, 0.4f, 0.7f)},
      {"Hết giờ — thử lại?", 40, Font::Bold | Font::Italic, Color::white()},
      {"AVATAR To Ty Wa", 52, Font::Regular, Color(1, 0.3f, 0.3f, 1)},
      {"00:59", 30, Font::Bold, Color(1, 1, 1, 0.5f)},
      {"x2", 90, Font::Bold, Color::white()},
  };
  const Vector2 at{37, 211};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string longer = std::string(c.text) + "W";
    for (int frame = 0; frame < 3; ++frame) {
      Frame();
      Font::Draw(longer, c.px, c.style, at, c.color);
    }
    ForgetUnusedTexts();
    const size_t bytes = Font::cachedBytes();
    Painter::Clear(Color::FromBytes(20, 40, 90));
    Font::Draw(c.text, c.px, c.style, at, c.color);
    EXPECT_EQ(Font::cachedBytes(), bytes) << "drawn in a new picture, not the kept one";
    const std::vector<uint32_t> kept = Screen();
    Painter::Clear(Color::FromBytes(20, 40, 90));
    DrawOnItsOwn(c.text, c.px, c.style, at, c.color);
    const std::vector<uint32_t> own = Screen();
    size_t differ = 0;
    for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != own[i];
    EXPECT_EQ(differ, 0u);
    EXPECT_NE(own, std::vector<uint32_t>(own.size(), own[0])) << "nothing drawn";
  }
}

// A label that has shown other texts (its kept layouts and runs written over, pictures
// reused) draws each text exactly as a new label does from empty caches.
TEST_F(TextPictureTest, ALabelThatShowedOtherTextsDrawsAsANewOne) {
  const char* texts[] = {
      "Round: 1 - <color=red>3</color>",
      "<b>Chiến thắng!</b> Nhận <color=#FFD700>1 250</color> vàng<br>và <i>3 rương</i>",
      "Two\nlines of plain text",
      "<size=150%>Big</size> and small <color=lime>green</color> words that wrap in the box",
      "Tiếp tục",
      "Gold <b>12</b>%",
      "<color=orange>Nâng cấp</color> <size=60%>cung</size> lên cấp 5",
  };
  Canvas* canvas = UIFactory::CreateCanvas("c");
  Frame();
  auto make = [&](const char* text) {
    RichLabel* l =
        UIFactory::CreateRichLabel(canvas->transform(), text, 40, {0.5f, 0.5f}, {}, {420, 300});
    l->color = Color(0.9f, 0.9f, 1);
    l->outline = true;
    return l;
  };
  RichLabel* shown = make(texts[0]);
  for (int round = 0; round < 2; ++round)
    for (const char* t : texts) {
      shown->text = t;
      Frame();
    }
  for (size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(texts[i]);
    shown->text = texts[(i + 3) % std::size(texts)];
    Frame();
    shown->text = texts[i];
    Frame();
    const std::vector<uint32_t> old = Screen();
    shown->gameObject()->SetActive(false);
    Font::ClearCache();
    RichLabel* fresh = make(texts[i]);
    Frame();
    EXPECT_TRUE(Screen() == old);
    Destroy(fresh->gameObject());
    shown->gameObject()->SetActive(true);
  }
}

// Counters, timers and titles change a label's text all the time: once each has been seen
// (a counter's new values taking the pictures of its old ones), none allocates.
TEST_F(TextPictureTest, ALabelChangingTextAllocatesNothingOnceWarm) {
  Canvas* canvas = UIFactory::CreateCanvas("c");
  Label* title = UIFactory::CreateLabel(canvas->transform(), "", 44, {0.5f, 0.8f}, {}, {480, 200});
  RichLabel* line =
      UIFactory::CreateRichLabel(canvas->transform(), "", 32, {0.5f, 0.5f}, {}, {480, 200});
  Label* counter = UIFactory::CreateLabel(canvas->transform(), "", 36, {0.5f, 0.2f}, {}, {480, 80});
  counter->shadow = true;
  const char* titles[] = {"Stage 1 - The Gate",        "Vòng 2 / 5", "Boss round",
                          "Thất bại rồi, thử lại nhé", "Victory",    "Stage 2 - Old Bridge"};
  const char* lines[] = {"<color=red>-30</color> HP", "Nhận <b>+50</b> vàng<br>và 1 rương",
                         "Round <size=120%>3</size> of 5", "<i>Sẵn sàng</i>",
                         "<sprite=0> x <color=#FFD700>12</color>"};
  int value = 0;
  auto frame = [&](int i) {
    title->text = titles[(i / 3) % std::size(titles)];
    line->text = lines[(i / 2) % std::size(lines)];
    counter->text = "Gold " + std::to_string(1000 + value++) + " / 9 999";
    Frame();
  };
  for (int i = 0; i < 200; ++i) frame(i);
  std::string keep;
  keep.reserve(64);
  long made = 0;
  for (int i = 200; i < 500; ++i) {
    title->text = titles[(i / 3) % std::size(titles)];
    line->text = lines[(i / 2) % std::size(lines)];
    keep = "Gold ";
    keep += std::to_string(1000 + value++);  // short: no allocation of its own
    keep += " / 9 999";
    HeapCount heap;
    counter->text.assign(keep);
    Frame();
    made += heap.count();
  }
  EXPECT_EQ(made, 0);
  // The counter's old values gave their pictures to the new ones instead of each being
  // kept for the two seconds a text that may come back is.
  EXPECT_LT(Font::cachedTexts(), 30u);
  EXPECT_GT(Font::renderCount(), 300u) << "the counter's values were not new texts";
}

// A stat line changes with each upgrade: with room kept for its texts, its first new texts
// (a level, a damage, each in a colour, one past the max) lay out without allocating, and
// each lays out as a label that never showed another.
TEST_F(TextPictureTest, ALabelWithRoomKeptLaysOutItsFirstTextsWithoutAllocating) {
  Canvas* canvas = UIFactory::CreateCanvas("c");
  RichLabel* stat =
      UIFactory::CreateRichLabel(canvas->transform(), "", 30, {0.5f, 0.5f}, {}, {480, 80});
  stat->KeepRoomForTexts(4);
  // The layout's own working lists, shared by every label, once warm.
  RichLabel* other = UIFactory::CreateRichLabel(
      canvas->transform(),
      "<b>Warm</b> <color=red>up</color> (with a few more words than a stat line)<br>and lines", 30,
      {0.5f, 0.5f}, {}, {480, 80});
  (void)other->layout();
  other->text = "<b>and</b> less";  // (the list of room given back)
  (void)other->layout();
  const char* texts[] = {"Level: <color=#00FF33>1</color>", "Level: <color=#00FF33>2</color>",
                         "Damage: <color=#FF8400>31.36</color>",
                         "Level: <color=#00FF33>40</color> (Max level reached)",
                         "Upgrade<br><color=#FFE14D>160</color>"};
  std::vector<RichText::Layout> got;
  got.reserve(std::size(texts));
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    stat->text = t;
    long made = 0;
    {
      HeapCount heap;
      (void)stat->layout();
      made = heap.count();
    }
    EXPECT_EQ(made, 0);
    got.push_back(stat->layout());
  }
  // (Made after: a new label takes the room other layouts gave back.)
  for (size_t k = 0; k < std::size(texts); ++k) {
    SCOPED_TRACE(texts[k]);
    RichLabel* fresh =
        UIFactory::CreateRichLabel(canvas->transform(), texts[k], 30, {0.5f, 0.5f}, {}, {480, 80});
    const RichText::Layout& want = fresh->layout();
    ASSERT_EQ(got[k].pieces.size(), want.pieces.size());
    for (size_t i = 0; i < want.pieces.size(); ++i) {
      EXPECT_EQ(got[k].pieces[i].text, want.pieces[i].text);
      EXPECT_EQ(got[k].pieces[i].position, want.pieces[i].position);
      EXPECT_EQ(got[k].pieces[i].color, want.pieces[i].color);
    }
    EXPECT_EQ(got[k].size, want.size);
  }
}

// A screen shown for the first time may bring text sizes not used before: opening their
// faces takes nothing from the heap (the faces sit in a fixed table), and each size's face
// measures as one opened on its own.
TEST_F(TextPictureTest, ASizeNotUsedBeforeOpensItsFaceWithoutAllocating) {
  Font::CloseAll();
  (void)Font::Measure("warm", 12, Font::Regular);  // the measuring buffer
  struct Case {
    int px, style;
  };
  const Case cases[] = {{13, Font::Regular},
                        {57, Font::Bold},
                        {4, Font::Italic},
                        {399, Font::Bold | Font::Italic},
                        {21, Font::Regular}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << " px, style " << c.style);
    long made = 0;
    Vector2 size;
    {
      HeapCount heap;
      size = Font::Measure("Keep fighting?", c.px, c.style);
      made = heap.count();
    }
    EXPECT_EQ(made, 0);
    TTF_Font* f = TTF_OpenFont(Font::File(c.style).c_str(), c.px);
    ASSERT_NE(f, nullptr);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, "Keep fighting?", &w, &h);
    const int line = TTF_FontHeight(f);
    TTF_CloseFont(f);
    EXPECT_EQ(size.x, static_cast<float>(w));
    EXPECT_EQ(size.y, static_cast<float>(h));
    EXPECT_EQ(Font::LineHeight(c.px, c.style), static_cast<float>(line));
  }
}

// Texts of every size, each shown for a frame, must not pile up pictures past the budget
// (two screens' worth, at least 4 MB), though each would be kept two seconds.
TEST_F(TextPictureTest, TextPicturesStayWithinTheirByteBudget) {
  const size_t budget =
      std::max<size_t>(4u << 20, 2u * static_cast<size_t>(width() * height()) * 4);
  size_t most = 0;
  for (int i = 0; i < 600; ++i) {
    Frame();
    const int px = 24 + (i * 37) % 150;
    Font::Draw("Phần thưởng " + std::to_string(i), px, i % 4, {10, 300}, Color::white());
    most = std::max(most, Font::cachedBytes());
  }
  EXPECT_LE(most, budget);
  EXPECT_GT(most, budget / 4) << "the sizes did not press on the budget";
}

}  // namespace
