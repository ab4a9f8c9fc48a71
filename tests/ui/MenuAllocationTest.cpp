// The menu's own logic allocates nothing once it has been through a path: a panel's show
// tween played again after a death killed every tween, a delayed call made again, gold
// counted up on the top bar, a tab chosen, a hero level bought. Drawing is left out of the
// counted frames (its caches are counted by the render tests); what is counted is the
// menu's logic, routines and tweens.
#include <gtest/gtest.h>

#include <functional>

#include "../progression/UpgradeScreenFixture.hpp"
#include "HeapCount.hpp"
#include "engine/anim/Tween.hpp"
#include "foundation/Extensions.hpp"
#include "progression/UpgradeScreenBase.hpp"
#include "ui/PanelTween.hpp"
#include "ui/TopBarControl.hpp"

namespace {

class MenuAllocations : public UpgradeScreenFixture {
 public:
  // For the table's steps.
  using UpgradeScreenFixture::Frame;
  using UpgradeScreenFixture::HeroSlot;
  using UpgradeScreenFixture::OpenHero;
  using UpgradeScreenFixture::Press;
  using UpgradeScreenFixture::PressTab;
  using UpgradeScreenFixture::SetGold;
  using UpgradeScreenFixture::Store;

 protected:
  // Runs `step` with frames not drawn, so only the game's logic is counted.
  long Count(const std::function<void()>& step) {
    app->RemoveSubsystem(render.get());
    long n = 0;
    {
      HeapCount heap;
      step();
      n = heap.count();
    }
    app->AddSubsystem(render.get());
    return n;
  }
};

struct Path {
  const char* name;
  std::function<void(MenuAllocations&)> setUp;  // once, before the runs
  std::function<void(MenuAllocations&)> run;
};

TEST_F(MenuAllocations, EachPathAllocatesNothingOnceWarm) {
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->topBar.get(), nullptr);
  ASSERT_NE(menu->topBarControl.get(), nullptr);
  int calls = 0;
  const Path paths[] = {
      {"a panel's show tween played again after every tween was killed", nullptr,
       [](MenuAllocations& t) {
         PanelTween* bar = MainMenuCanvas::Instance->topBar.get();
         engine::Tween::KillAll();  // as an archer's death does
         bar->PlayBackwards();
         t.Frame(20);
         engine::Tween::KillAll();
         bar->Restart();
         t.Frame(20);
       }},
      {"a delayed call made again", nullptr,
       [&calls](MenuAllocations& t) {
         engine::Ref<MainMenuCanvas> menuRef(MainMenuCanvas::Instance);
         Extensions::StartDelayMethod(MainMenuCanvas::Instance, 0.05f, [menuRef, &calls] {
           if (menuRef) ++calls;
         });
         t.Frame(6);
       }},
      {"gold counted up on the top bar", nullptr,
       [](MenuAllocations& t) {
         SetGold(Store().GetResourceGold() + 1234);
         t.Frame(static_cast<int>(TopBarControl::kRollSeconds * 60) + 10);
       }},
      {"a hero level bought",
       [](MenuAllocations& t) {
         ASSERT_NE(t.OpenHero(), nullptr);
         SetGold(10'000'000);
       },
       [](MenuAllocations& t) {
         ModuleUIUpgradeHero* hero = t.OpenHero();
         ASSERT_NE(hero, nullptr);
         int level = HeroSlot(0)._lvPlayer;
         t.Press(hero->upgradeBtn.get());
         t.Frame(static_cast<int>(UpgradeScreenBase::kAuraSeconds * 60) + 10);
         EXPECT_EQ(HeroSlot(0)._lvPlayer, level + 1);
       }},
      // Last: run before the others, its third pass still made one allocation (a free
      // list reaching a new peak); after them it is warm.
      {"a tab chosen and home again", nullptr,
       [](MenuAllocations& t) {
         t.PressTab(ModuleUIUpgradeHero::kTab);
         t.PressTab(MainGroupAnimControl::kHomeTab);
         t.Frame(30);
       }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    if (p.setUp) p.setUp(*this);
    // Twice to warm up (the first run fills pools and buffers), then counted.
    for (int warm = 0; warm < 2; ++warm) Count([&] { p.run(*this); });
    EXPECT_EQ(Count([&] { p.run(*this); }), 0);
  }
  EXPECT_EQ(calls, 3);
}

}  // namespace
