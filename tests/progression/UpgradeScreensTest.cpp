// The hero and bow screens as a player uses them: prices paid through the buttons, the
// notices for what cannot be paid, the top levels, unlocking and choosing.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "FigureView.hpp"
#include "HeapCount.hpp"
#include "RewardScreens.hpp"
#include "ScreensAhead.hpp"
#include "UpgradeScreenFixture.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/ModuleUINotification.hpp"

namespace {

using engine::Input;
using engine::KeyCode;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class UpgradeScreens : public UpgradeScreenFixture {};

TEST_F(UpgradeScreens, TopLevelsShowTheMaxSuffixAndOfferNoUpgrade) {
  struct Case {
    bool hero;
    int stored;
    bool offered;
    const char* shown;
  };
  const Case cases[] = {{true, 97, true, "98"},
                        {true, 98, false, "99"},
                        {false, 23, true, "24"},
                        {false, 24, false, "25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero ? "hero" : "bow") + " stored " + std::to_string(c.stored));
    UpgradeScreenBase* screen = nullptr;
    if (c.hero) {
      HeroSlot(0).SetLvPlayer(c.stored);
      screen = OpenHero();
    } else {
      Profile().GetBowWithID(0)->bowLevel = c.stored;
      screen = OpenBow();
    }
    ASSERT_NE(screen, nullptr);
    const std::string level = screen->levelLabel->text;
    EXPECT_TRUE(Has(level, std::string(">") + c.shown + "<")) << level;
    EXPECT_EQ(Has(level, "(Max level)"), !c.offered) << level;
    EXPECT_EQ(Shown(screen->upgradeBtn.get()), c.offered);
    EXPECT_EQ(screen->upgradeBtn->interactable, c.offered);
    EXPECT_FALSE(Shown(screen->unlockBtn.get()));
    // At the top a press on where the button stood buys nothing.
    SetGold(1'000'000);
    SetGems(10'000);
    Press(screen->upgradeBtn.get());
    const int after = c.hero ? HeroSlot(0).LvPlayer() : Profile().GetBowWithID(0)->bowLevel;
    EXPECT_EQ(after, c.offered ? c.stored + 1 : c.stored);
    PressTab(2);  // home: the screen slides away
  }
}

TEST_F(UpgradeScreens, TheExactPriceLeavesNothingAndOneShortOpensTheNoticeAndChangesNothing) {
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  const Item price = hero->itemUpgradePrice;
  ASSERT_EQ(price.id, static_cast<int>(TypeResourcesValue::Gold));
  ASSERT_GT(price.value, 1);
  EXPECT_TRUE(Has(hero->upgradeLabel->text, "<sprite=0>"));

  SetGold(price.value - 1);
  Press(hero->upgradeBtn.get());
  EXPECT_EQ(HeroSlot(0).LvPlayer(), 0);
  EXPECT_EQ(Store().GetResourceGold(), price.value - 1);
  ASSERT_TRUE(NoticeOpen());
  const std::string notice = PopupManager::Instance()->moduleUINoti->contentText->text;
  EXPECT_TRUE(Has(notice, std::to_string(price.value) + " <sprite=0>")) << notice;
  PopupManager::Instance()->moduleUINoti->ClickBtnYes();
  Frame(40);

  SetGold(price.value);
  Press(hero->upgradeBtn.get());
  EXPECT_EQ(HeroSlot(0).LvPlayer(), 1);
  EXPECT_EQ(Store().GetResourceGold(), 0);
  EXPECT_TRUE(Has(hero->levelLabel->text, ">2<"));
  // Saved at once: the stored profile holds the new level.
  EXPECT_TRUE(
      Has(engine::PlayerPrefs::GetString(ProfileStore::kDataCreatePlayerKey), "\"_lvPlayer\":1"));
}

// The notice's OK leads to the shop, where the missing gold can be had.
TEST_F(UpgradeScreens, TheNotEnoughNoticeLeadsToTheShop) {
  app::RegisterRewardScreens();
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  SetGold(hero->itemUpgradePrice.value - 1);
  Press(hero->upgradeBtn.get());
  ASSERT_TRUE(NoticeOpen());
  PopupManager::Instance()->moduleUINoti->ClickBtnYes();
  Frame(40);
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->mainGroupAnimControl.get(), nullptr);
  EXPECT_EQ(menu->mainGroupAnimControl->currentTab(),
            MainGroupAnimControl::TabOf(MainMenuPanelType::ShopScreen));
}

TEST_F(UpgradeScreens, TwoQuickPressesBuyOneLevelAndTheNextPressAfterTheAuraBuysAnother) {
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  SetGold(100'000);
  engine::Vector2 at = Centre(hero->upgradeBtn.get());
  Click(at);
  Click(at);
  EXPECT_EQ(HeroSlot(0).LvPlayer(), 1);
  EXPECT_TRUE(Shown(hero->auraEff.get())) << "the aura burns after an upgrade";
  Frame(70);  // past the aura's second
  EXPECT_FALSE(Shown(hero->auraEff.get()));
  Click(at);
  EXPECT_EQ(HeroSlot(0).LvPlayer(), 2);
}

TEST_F(UpgradeScreens, GloryAndEvolutionStepsFollowTheShownLevel) {
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  SetGold(10'000'000);
  SetGems(10'000);
  const int before = HeroSlot(0).GloryLevel();
  for (int shown = 2; shown <= 10; ++shown) {
    Press(hero->upgradeBtn.get());
    Frame(80);  // aura and any effect are over
    ASSERT_EQ(HeroSlot(0).LvPlayer() + 1, shown);
  }
  EXPECT_EQ(HeroSlot(0).GloryLevel(), before + 2) << "shown levels 5 and 10";
  EXPECT_EQ(HeroSlot(0).EvolutionLevel(), 1) << "shown level 10";
  EXPECT_TRUE(Has(hero->gloryName->text, Localize::GetLocalizedString("achievement_title_22")));
}

TEST_F(UpgradeScreens, UnlockingTheFourthHeroPutsOwnedSlotsFirstAndChoosesNothing) {
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(hero->slotList.size(), 8u);
  // The strip: hero 0 owned, heroes 1-5 locked, two slots still to come.
  std::vector<int> ids;
  for (auto& s : hero->slotList) ids.push_back(s->elementID);
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, -1, -1}));
  // To the fourth slot with the arrow keys.
  for (int i = 0; i < 3; ++i) {
    Input::InjectKeyDown(KeyCode::Right);
    Frame();
    Input::InjectKeyUp(KeyCode::Right);
    Frame();
  }
  ASSERT_EQ(hero->currentHeroIDProcess, 3);
  EXPECT_FALSE(Shown(hero->applyBtn.get())) << "a locked hero cannot be chosen";
  ASSERT_TRUE(Shown(hero->unlockBtn.get()));
  const int price = hero->unlockHeroPrice;
  ASSERT_GT(price, 0);
  SetGems(price);
  Press(hero->unlockBtn.get());
  EXPECT_EQ(Store().GetResourceGem(), 0);
  ASSERT_NE(Profile().dataPlayerCreated->FindSlotByHeroId(3), nullptr);
  ids.clear();
  std::vector<int> positions;
  for (auto& s : hero->slotList) {
    ids.push_back(s->elementID);
    positions.push_back(s->index);
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 3, 1, 2, 4, 5, -1, -1}));
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(hero->changeIndex->Index(), -1);
  EXPECT_EQ(hero->slotList[1]->stateType, CharSlotStateType::UNLOCKED);
  EXPECT_TRUE(Shown(hero->applyBtn.get()));
  EXPECT_TRUE(Shown(hero->upgradeBtn.get()));
}

TEST_F(UpgradeScreens, TooFewGemsUnlockNothingAndShowTheGemNotice) {
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  hero->SelectSlot(1);
  Frame();
  const int price = hero->unlockHeroPrice;
  SetGems(price - 1);
  Press(hero->unlockBtn.get());
  EXPECT_EQ(Profile().dataPlayerCreated->FindSlotByHeroId(1), nullptr);
  EXPECT_EQ(Store().GetResourceGem(), price - 1);
  ASSERT_TRUE(NoticeOpen());
  EXPECT_TRUE(Has(PopupManager::Instance()->moduleUINoti->contentText->text,
                  std::to_string(price) + " <sprite=1>"));
}

TEST_F(UpgradeScreens, ApplyIsHiddenForTheHeroInUseAndChoosesAnOwnedOne) {
  Profile().dataPlayerCreated->AddCharSlot(2, "Brannoc");
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->currentHeroIDProcess, 0);
  EXPECT_FALSE(Shown(hero->applyBtn.get())) << "hero 0 is the one in use";
  // The mouse wheel moves to the next slot: the other owned hero.
  Input::InjectScroll({0, -1});
  Frame();
  ASSERT_EQ(hero->currentHeroIDProcess, 2);
  ASSERT_TRUE(Shown(hero->applyBtn.get()));
  Press(hero->applyBtn.get());
  EXPECT_EQ(Profile().heroId1(), 2);
  EXPECT_FALSE(Shown(hero->applyBtn.get()));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameNewManager::kHeroId1Key, -1), 2);
}

TEST_F(UpgradeScreens, TheBowGloryTitleStartsAtShownLevelFive) {
  struct Case {
    int stored;
    const char* title;
  };
  const Case cases[] = {{3, "none"},
                        {4, "achievement_title_70"},
                        {9, "achievement_title_71"},
                        {24, "achievement_title_74"}};
  ModuleUIUpgradeBow* bow = OpenBow();
  ASSERT_NE(bow, nullptr);
  for (const Case& c : cases) {
    bow->LoadBowInfo(0, c.stored, true);
    EXPECT_TRUE(Has(bow->gloryName->text, ">" + Localize::GetLocalizedString(c.title) + "<"))
        << c.stored << ": " << bow->gloryName->text;
  }
}

TEST_F(UpgradeScreens, BuyingABowLevelRaisesItsDamageAndArrows) {
  ModuleUIUpgradeBow* bow = OpenBow();
  ASSERT_NE(bow, nullptr);
  const std::string before = bow->damageLabel->text;
  SetGold(bow->itemUpgradePrice.value);
  Press(bow->upgradeBtn.get());
  EXPECT_EQ(Profile().GetBowWithID(0)->bowLevel, 1);
  EXPECT_EQ(Store().GetResourceGold(), 0);
  const BowDataLevel& record = ObjectDataManager::Instance()->GetBowDataLevel(0, 1);
  EXPECT_TRUE(Has(bow->damageLabel->text, ">" + std::to_string(record.Damage) + "<"));
  EXPECT_NE(bow->damageLabel->text, before);
}

}  // namespace

namespace {

class ScreensMadeAhead : public UpgradeScreenFixture {};

size_t Below(const engine::Transform* t) {
  size_t n = 1;
  for (const engine::Transform* c : t->children()) n += Below(c);
  return n;
}

// Objects of the upgrade screens and of the figures they show (which stand in the world).
size_t Objects() {
  size_t n = 0;
  PanelUGUIControl* control = PanelUGUIControl::Current();
  for (MainMenuPanelType t :
       {MainMenuPanelType::UpgradeHeroScreen, MainMenuPanelType::UpgradeBowScreen})
    if (MainMenuUGUIBase* p = control ? control->GetControllerUI(t) : nullptr)
      n += Below(p->transform());
  for (engine::GameObject* r : engine::Runtime::Get().RootObjects())
    if (r->name() == "DisplayFigure") n += Below(r->transform());
  return n;
}

// Built a step per frame from the start, the screens open by switching on what is ready:
// their slots, the hero heads in them and the figure in use are all there already.
TEST_F(ScreensMadeAhead, OpeningAScreenBuiltAheadCreatesNoObjects) {
  auto* ahead = MainMenuCanvas::Instance->gameObject()->GetComponent<app::ScreensAhead>();
  ASSERT_NE(ahead, nullptr);
  Frame(60);
  ASSERT_TRUE(ahead->ready());
  const int loads = PanelUGUIControl::Current()->loadsFromTemplates();
  const size_t heroes = ObjectDataManager::Instance()->data.heroCollection._listHero.size();
  struct Case {
    bool hero;
    size_t slots;
  };
  const Case cases[] = {{true, heroes + 2}, {false, 0}, {true, heroes + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero ? "hero" : "bow");
    const size_t before = Objects();
    UpgradeScreenBase* screen = nullptr;
    if (c.hero)
      screen = OpenHero();
    else
      screen = OpenBow();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Objects(), before);
    EXPECT_EQ(PanelUGUIControl::Current()->loadsFromTemplates(), loads);
    EXPECT_TRUE(Shown(screen->display.get()));
    if (c.slots) {
      ASSERT_EQ(screen->slotList.size(), c.slots);
      // Each hero's slot holds its head (the two coming-soon slots hold none).
      size_t portraits = 0;
      for (const auto& slot : screen->slotList)
        portraits += slot->GetComponentInChildren<app::FigureView>(true) ? 1 : 0;
      EXPECT_EQ(portraits, heroes);
    }
    PressTab(2);  // home
  }
}

// Each bow slot's picture takes about a millisecond to read: the screen made ahead reads them
// a frame each before its slots, so the frame that makes the slots reads no file; opened, it
// shows the same slots as a screen made at once as it opens.
TEST_F(ScreensMadeAhead, TheBowSlotPicturesAreReadAheadAndTheScreenIsTheSame) {
  using Slots = std::vector<std::tuple<int, CharSlotStateType, std::string>>;
  auto slotsOf = [](const ModuleUIUpgradeBow* screen) {
    Slots out;
    for (const auto& slot : screen->slotList) {
      const engine::Image* ava = slot->characterAva.get();
      out.emplace_back(slot->elementID, slot->stateType,
                       ava && ava->sprite ? ava->sprite->path() : "");
    }
    return out;
  };
  auto fresh = [this] {
    engine::SpriteCache::Clear();
    engine::SceneManager::LoadScene("UpgradeScreens");
    Frame(1);
    return MainMenuCanvas::Instance->gameObject()->GetComponent<app::ScreensAhead>();
  };
  auto bowPanel = [] {
    PanelUGUIControl* control = PanelUGUIControl::Current();
    return control ? dynamic_cast<ModuleUIUpgradeBow*>(
                         control->GetControllerUI(MainMenuPanelType::UpgradeBowScreen))
                   : nullptr;
  };

  app::ScreensAhead* ahead = fresh();
  ASSERT_NE(ahead, nullptr);
  ahead->set_enabled(false);  // nothing made ahead: the opening makes it all
  Frame(60);
  ModuleUIUpgradeBow* atOnce = OpenBow();
  ASSERT_NE(atOnce, nullptr);
  const Slots expected = slotsOf(atOnce);
  ASSERT_GT(expected.size(), 3u);
  ASSERT_NE(std::get<2>(expected.front()), "");

  ahead = fresh();
  ASSERT_NE(ahead, nullptr);
  bool slotsMade = false;
  for (int frame = 0; frame < 600 && !ahead->ready(); ++frame) {
    const ModuleUIUpgradeBow* before = bowPanel();
    const bool had = before && !before->slotList.empty();
    const size_t read = engine::SpriteCache::filesRead();
    Frame(1);
    const ModuleUIUpgradeBow* now = bowPanel();
    if (had || !now || now->slotList.empty()) continue;
    slotsMade = true;
    EXPECT_EQ(engine::SpriteCache::filesRead(), read) << "the frame that makes the slots";
  }
  ASSERT_TRUE(ahead->ready());
  ASSERT_TRUE(slotsMade);
  ModuleUIUpgradeBow* made = OpenBow();
  ASSERT_EQ(made, bowPanel());
  EXPECT_EQ(slotsOf(made), expected);
}

// Every so often the pictures of the screens built ahead are looked over again, so the cache
// keeps them; with nothing new to draw, such a pass takes nothing from the heap (it comes in
// battle frames too).
TEST_F(ScreensMadeAhead, LookingOverTheWaitingPicturesAgainAllocatesNothing) {
  auto* ahead = MainMenuCanvas::Instance->gameObject()->GetComponent<app::ScreensAhead>();
  ASSERT_NE(ahead, nullptr);
  Frame(60);
  ASSERT_TRUE(ahead->ready());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    engine::Time::frameCount += app::ScreensAhead::kKeepEvery;
    HeapCount heap;
    // A step a frame, as the game runs them.
    for (int step = 0; step < 50 && (step == 0 || !ahead->ready()); ++step) {
      ++engine::Time::frameCount;
      ahead->Update();
    }
    EXPECT_TRUE(ahead->ready());
    if (pass > 0) {
      EXPECT_EQ(heap.count(), 0);
    }
  }
}

// The texts of the menu canvas (the menu, the screens and popups built ahead, shown or not)
// are laid out ahead too: a screen shown for the first time lays none of them out, so
// takes nothing from the heap for them.
TEST_F(ScreensMadeAhead, TheMenuCanvasTextsAreLaidOutAhead) {
  auto* ahead = MainMenuCanvas::Instance->gameObject()->GetComponent<app::ScreensAhead>();
  ASSERT_NE(ahead, nullptr);
  Frame(60);
  ASSERT_TRUE(ahead->ready());
  std::vector<engine::Label*> labels;
  MainMenuCanvas::Instance->gameObject()->GetComponentsInChildren<engine::Label>(labels, true);
  size_t hidden = 0, withText = 0;
  for (engine::Label* l : labels) {
    if (l->text.empty()) continue;
    ++withText;
    hidden += l->gameObject()->activeInHierarchy() ? 0 : 1;
  }
  ASSERT_GT(hidden, 5u) << "the popups' and screens' texts";
  long made = 0;
  {
    HeapCount heap;
    for (engine::Label* l : labels)
      if (!l->text.empty()) (void)l->layout();
    made = heap.count();
  }
  EXPECT_EQ(made, 0) << withText << " texts";
  // The hero screen's name and stats were written ahead as its opening writes them, so
  // opening it changes none of its texts (nor lays them out again).
  PanelUGUIControl* control = PanelUGUIControl::Current();
  MainMenuUGUIBase* panel =
      control ? control->GetControllerUI(MainMenuPanelType::UpgradeHeroScreen) : nullptr;
  ASSERT_NE(panel, nullptr);
  std::vector<engine::Label*> heroLabels;
  panel->gameObject()->GetComponentsInChildren<engine::Label>(heroLabels, true);
  std::vector<std::string> before;
  for (engine::Label* l : heroLabels) before.push_back(l->text);
  auto* hero = dynamic_cast<ModuleUIUpgradeHero*>(panel);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->levelLabel.get(), nullptr);
  EXPECT_TRUE(Has(hero->levelLabel->text, ">1<")) << hero->levelLabel->text;
  ASSERT_EQ(OpenHero(), hero);
  for (size_t i = 0; i < heroLabels.size(); ++i)
    EXPECT_EQ(heroLabels[i]->text, before[i]) << heroLabels[i]->gameObject()->name();
}

// A hero owned by the time a screen built before opens shows unlocked, first in the strip.
TEST_F(ScreensMadeAhead, AHeroOwnedAfterTheScreenWasBuiltShowsUnlocked) {
  Frame(60);
  Profile().dataPlayerCreated->AddCharSlot(3, "Third");
  ModuleUIUpgradeHero* hero = OpenHero();
  ASSERT_NE(hero, nullptr);
  ASSERT_GE(hero->slotList.size(), 2u);
  EXPECT_EQ(hero->slotList[1]->elementID, 3);
  EXPECT_EQ(hero->slotList[1]->stateType, CharSlotStateType::UNLOCKED);
  EXPECT_EQ(hero->slotList[1]->index, 1);
}

}  // namespace
