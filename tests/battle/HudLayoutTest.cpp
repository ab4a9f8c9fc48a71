// The battle HUD entered from the main menu's start button, at phone sizes and in a wide
// desktop window: no two of its parts cover each other and each is wholly on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainMenuBuilder.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/ToolControl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/GameSceneFixture.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/StartGroupControl.hpp"
#include "ui/TopBarControl.hpp"

namespace {

struct Size {
  int w, h;
};

// Each parameter is a whole window size, so the scene is loaded and laid out afresh for every one.
class HudLayout : public GameSceneFixture, public testing::WithParamInterface<Size> {
 protected:
  int width() const override { return GetParam().w; }
  int height() const override { return GetParam().h; }
};

engine::Rect ScreenRect(const engine::Component* c) {
  return c->GetComponent<engine::RectTransform>()->screenRect();
}

// The comparisons are strict, so parts that only share an edge do not overlap: one spanning x 0 to
// 100 and one starting at x 100 pass.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(HudLayout, NothingOverlapsAndEverythingIsOnScreen) {
  engine::PlayerPrefs::SetInt("IsSelectedLanguage", 1);
  // The opening is a shared setting returned by reference. It is put back to Battle further down,
  // before the assertion on fighting, so a battle that never starts does not leave the menu
  // opening to later tests.
  app::GamePlayOpening() = app::GameOpening::Menu;
  LoadGameScene();
  Frame(60);
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  ASSERT_NE(menu, nullptr);
  engine::Rect start = ScreenRect(menu->startGroupControl->startBtn.get());
  // A click at the button's centre goes through the game's own input, so the HUD is reached the
  // way a player reaches it.
  Click({start.x + start.width / 2, start.y + start.height / 2});
  bool fighting = false;
  // Gives up after 600 frames; both the start flag and a current enemy are needed, as the enemy's
  // bar is measured below.
  for (int i = 0; i < 60 * 10 && !fighting; ++i) {
    Frame();
    fighting = GameManager::is_gameStart && GameManager::instance->currentEnemy;
  }
  app::GamePlayOpening() = app::GameOpening::Battle;
  ASSERT_TRUE(fighting);
  Frame(60);  // every slide-in has ended
  MainGameControl* hud = MainGameControl::Current();
  ASSERT_NE(hud, nullptr);

  struct Part {
    std::string name;
    engine::Rect r;
  };
  // The order matters: the checks on the gap read the hero bar as parts[0] and the settings button
  // as parts[3].
  std::vector<Part> parts = {
      {"hero bar", ScreenRect(hud->heroHPBar.get())},
      {"enemy bar", ScreenRect(hud->enemyHPBar.get())},
      {"round board", hud->gameInfo->GetComponent<engine::RectTransform>()->screenRect()},
      {"settings", menu->topBarControl->settingButton->screenRect()},
      {"increase power", ScreenRect(hud->fireArrowBooster.get())},
      {"shield", ScreenRect(hud->shieldBooster.get())},
      {"healing", ScreenRect(hud->healingBooster.get())},
      {"three arrows", ScreenRect(hud->threeArrowBooster.get())},
  };
  // A hidden part could pass the rectangle checks without being seen, so these two must be showing
  // before their places mean anything.
  ASSERT_TRUE(hud->enemyHPBar->gameObject()->activeInHierarchy());
  ASSERT_TRUE(menu->topBarControl->settingButton->gameObject()->activeInHierarchy());
  // The settings button keeps to the hero's side, under its bar with a clear gap, at any
  // width (measured from the right, it once floated mid-screen in a wide window).
  float k = std::min(static_cast<float>(width()) / 1080, static_cast<float>(height()) / 1920);
  // The gap scales with k, the smaller of the two ratios to a 1080 x 1920 layout. At 540 x 960 k
  // is 0.5 and the gap at least 10 pixels; at 1600 x 900 the height decides, k is about 0.47 and
  // the gap about 9.4.
  const engine::Rect& bar = parts[0].r;
  const engine::Rect& gear = parts[3].r;
  EXPECT_GE(gear.x, bar.x - 1);
  EXPECT_LE(gear.x + gear.width, bar.x + bar.width);
  EXPECT_GE(gear.y, bar.y + bar.height + 20 * k) << "a clear gap under the hero's bar";
  float w = static_cast<float>(width()), h = static_cast<float>(height());
  for (size_t i = 0; i < parts.size(); ++i) {
    const engine::Rect& a = parts[i].r;
    // Half a pixel of slack on every side absorbs rounding from the scaled layout.
    EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.width <= w + 0.5f &&
                a.y + a.height <= h + 0.5f)
        << parts[i].name << " at " << a.x << "," << a.y << " " << a.width << "x" << a.height;
    // Starting at i + 1 compares each pair once and never a part with itself; the 8 parts make 28
    // pairs.
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(Overlap(a, parts[j].r)) << parts[i].name << " covers " << parts[j].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayout,
                         testing::Values(Size{1080, 1920}, Size{540, 960}, Size{1600, 900},
                                         Size{720, 1600}),
                         [](const testing::TestParamInfo<Size>& i) {
                           // Names each run by its size, such as 1080x1920, using only letters and
                           // digits because test names allow no other signs here.
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
