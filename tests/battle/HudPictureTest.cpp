// The battle HUD's still parts drawn as cached pictures: the screen looks as when every part
// is drawn live, a change shows once it has settled, and a HUD at rest makes no pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HudLayerCache.hpp"
#include "MainMenuBuilder.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/ToolControl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TypeResources.hpp"
#include "services/GameSceneFixture.hpp"

namespace {

class HudPicture : public GameSceneFixture {
 protected:
  int width() const override { return 540; }
  int height() const override { return 960; }
  void TearDown() override {
    app::HudLayerCache::enabled = true;
    GameSceneFixture::TearDown();
  }

  // Straight into a battle, as the scene views go.
  MainGameControl* Fight() {
    engine::PlayerPrefs::SetInt("IsSelectedLanguage", 1);
    app::GamePlayOpening() = app::GameOpening::Battle;
    LoadGameScene();
    for (int i = 0; i < 60 * 15; ++i) {
      Frame();
      if (GameManager::is_gameStart && GameManager::instance->currentEnemy) break;
    }
    Frame(60);
    return MainGameControl::Current();
  }

  std::vector<uint32_t> Screen() {
    std::vector<uint32_t> px(static_cast<size_t>(width() * height()));
    SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                         width() * 4);
    return px;
  }

  // The same moment drawn with the pictures and with every part live: the pixels of `area`
  // (all of the screen when empty) that differ by more than the rounding of a picture's
  // edges and of its scaled heads.
  int DiffersFromLive(engine::Rect area = {}) {
    // Faded, a picture fades as one piece where live layers show through each other.
    MainGameControl* hud = MainGameControl::Current();
    for (ToolControl* t : {hud->fireArrowBooster.get(), hud->shieldBooster.get(),
                           hud->healingBooster.get(), hud->threeArrowBooster.get()})
      t->SetUsable(true);
    app::HudLayerCache::enabled = true;
    render->Render();
    std::vector<uint32_t> cached = Screen();
    app::HudLayerCache::enabled = false;
    render->Render();
    std::vector<uint32_t> live = Screen();
    app::HudLayerCache::enabled = true;
    render->Render();  // the pictures stand in again
    if (area.width <= 0) area = {0, 0, static_cast<float>(width()), static_cast<float>(height())};
    int off = 0;
    for (int y = std::max(0, static_cast<int>(area.y));
         y < std::min(height(), static_cast<int>(area.y + area.height)); ++y)
      for (int x = std::max(0, static_cast<int>(area.x));
           x < std::min(width(), static_cast<int>(area.x + area.width)); ++x) {
        size_t i = static_cast<size_t>(y * width() + x);
        int m = 0;
        for (int sh = 0; sh < 24; sh += 8)
          m = std::max(m, std::abs(static_cast<int>((cached[i] >> sh) & 255) -
                                   static_cast<int>((live[i] >> sh) & 255)));
        off += m > 60;
      }
    return off;
  }
  static engine::Rect Area(engine::Component* c) {
    return c->GetComponent<engine::RectTransform>()->screenRect();
  }
  static constexpr int kAtMostOnScreen = 540 * 960 / 200;  // half a percent
  static constexpr int kAtMostInAPart = 4;

  static std::vector<app::HudLayerCache*> Caches(MainGameControl* hud) {
    return hud->gameObject()->GetComponentsInChildren<app::HudLayerCache>();
  }
};

TEST_F(HudPicture, LooksLikeTheLiveHudFollowsItsChangesAndRestsWithoutNewPictures) {
  MainGameControl* hud = Fight();
  ASSERT_NE(hud, nullptr);
  std::vector<app::HudLayerCache*> caches = Caches(hud);
  ASSERT_EQ(caches.size(), 7u) << "two bars, the round board and four boosters";
  for (app::HudLayerCache* c : caches) EXPECT_TRUE(c->showingPicture()) << c->gameObject()->name();
  EXPECT_LE(DiffersFromLive(), kAtMostOnScreen);

  // At rest: no new pictures, however long.
  uint64_t made = app::HudLayerCache::captures();
  Frame(120);
  EXPECT_EQ(app::HudLayerCache::captures(), made);

  // A count on a booster and the enemy's name change: drawn live at once, then as a new
  // picture of the new look.
  ResourcesUtil::Instance()->AddResource(
      TypeResources::Resources, static_cast<int>(TypeResourcesValue::Three_Arrow_Booster), 3, true);
  hud->enemyHPBar->SetNameAndLevel("Somebody Else Entirely", 41);
  Frame();
  EXPECT_FALSE(hud->threeArrowBooster->GetComponent<app::HudLayerCache>()->showingPicture());
  EXPECT_EQ(hud->threeArrowBooster->txtNum->text, "3");
  engine::Rect badge = Area(hud->threeArrowBooster->txtNum->transform()
                                ->parent()
                                ->gameObject()
                                ->GetComponent<engine::RectTransform>());
  engine::Rect name = Area(hud->enemyHPBar->charName.get());
  EXPECT_LE(DiffersFromLive(badge), kAtMostInAPart);
  Frame(app::HudLayerCache::kSteadyFrames + 2);
  EXPECT_TRUE(hud->threeArrowBooster->GetComponent<app::HudLayerCache>()->showingPicture());
  EXPECT_TRUE(hud->enemyHPBar->GetComponent<app::HudLayerCache>()->showingPicture());
  EXPECT_GE(app::HudLayerCache::captures(), made + 2);
  EXPECT_LE(DiffersFromLive(badge), kAtMostInAPart) << "the new picture shows the new count";
  EXPECT_LE(DiffersFromLive(name), kAtMostInAPart) << "and the new name";
  EXPECT_LE(DiffersFromLive(), kAtMostOnScreen);
}

}  // namespace
