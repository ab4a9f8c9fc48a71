// A level bought on the hero screen is the level the next battle's hero fights with, and the
// hero's figure, in the look the hero screen left it, is ready before start is pressed.
#include <gtest/gtest.h>

#include "../engine/render/MediaTestFixture.hpp"
#include "../engine/store/TempDir.hpp"
#include "../gamedata/ShippedDataCopy.hpp"
#include "BattleAudio.hpp"
#include "BattleSetup.hpp"
#include "Game.hpp"
#include "HudLayerCache.hpp"
#include "HudPicturePrep.hpp"
#include "MainMenuBuilder.hpp"
#include "StartupRecords.hpp"
#include "battle/CameraMove.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/HeroFigurePrep.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/SetSpriteHero.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ProfileStore.hpp"
#include "profile/ResourcesUtil.hpp"
#include "progression/ModuleUIUpgradeHero.hpp"
#include "progression/stat/StatPlayerController.hpp"
#include "ui/DataIndex.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/StartGroupControl.hpp"

namespace {

class UpgradeBattle : public testing_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
    ProfileStore::ResetForTests();
    app::RegisterScenes();
    ObjectDataManager* data = ObjectDataManager::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->LoadAll(kShippedData).ok());
    app::RunStartUp();
    engine::AppOptions options;
    options.headless = true;
    options.language = "en";
    app::StartSoundAndLanguage(options);
    app::ConfigureBattle(options);
    app::GamePlayOpening() = app::GameOpening::Menu;
    engine::SceneManager::LoadScene("GamePlay");
    Frame(90);
  }
  void TearDown() override {
    engine::SceneManager::Reset();
    app::UnwireBattle();
    app::GamePlayOpening() = app::GameOpening::Battle;  // as the other game-scene tests expect
    MediaTest::TearDown();
    SingletonQuitFlags::ResetAllForTests();
    engine::PlayerPrefs::Close();
  }
  static engine::Vector2 Centre(engine::Component* c) {
    engine::Rect r = c->GetComponent<engine::RectTransform>()->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void Press(engine::Component* c) { Click(Centre(c)); }
  void PressTab(int tab) {
    DataIndex* group = MainMenuCanvas::Instance->mainGroupAnimControl->mainBtnGroupDataIndex.get();
    Press(group->transform()
              ->children()[static_cast<size_t>(tab)]
              ->gameObject()
              ->GetComponent<engine::RectTransform>());
    Frame(40);
  }
  // Presses start and plays until the hero has dropped in; its damage then.
  int StartAndReadHeroDamage() {
    StartGroupControl* home = MainMenuCanvas::Instance->startGroupControl.get();
    for (int i = 0; i < 120 && !(home->startBtn->IsInteractable() && !home->sliding()); ++i)
      Frame();
    Press(home->startBtn.get());
    for (int i = 0; i < 600; ++i) {
      Frame();
      GameManager* gm = GameManager::instance;
      if (gm && gm->currentHero && GameManager::is_gameStart) return gm->currentHero->damage;
    }
    return -1;
  }

  // Presses start and plays until the battle begins; false if anything was added to the
  // object pools on the way (a hero, its hair) or the hero is not the one made ahead.
  bool StartBuildsNothing(engine::GameObject* prepared) {
    StartGroupControl* home = MainMenuCanvas::Instance->startGroupControl.get();
    for (int i = 0; i < 120 && !(home->startBtn->IsInteractable() && !home->sliding()); ++i)
      Frame();
    const size_t made = ObjectPooling::Instance()->createdCount();
    Press(home->startBtn.get());
    for (int i = 0; i < 600 && !GameManager::is_gameStart; ++i) Frame();
    GameManager* gm = GameManager::instance;
    EXPECT_TRUE(GameManager::is_gameStart);
    EXPECT_EQ(ObjectPooling::Instance()->createdCount(), made);
    EXPECT_EQ(gm->currentHero ? gm->currentHero->gameObject() : nullptr, prepared);
    return GameManager::is_gameStart && ObjectPooling::Instance()->createdCount() == made &&
           gm->currentHero && gm->currentHero->gameObject() == prepared;
  }
  // Pictures the figure still lacks for the battle's view (none once it is prepared).
  static int MissingPictures(const engine::GameObject& figure) {
    engine::Camera* cam = engine::Camera::main();
    float size = cam->orthographicSize;
    cam->orthographicSize = CameraMove::OrthoSizeCalculated;
    int missing = engine::SpriteRenderer::PreparePictures(figure);
    cam->orthographicSize = size;
    return missing;
  }

  engine::PhysicsSystem physics;
  engine::TweenSystem tweens;
  testing_store::TempDir dir;
};

TEST_F(UpgradeBattle, ALevelBoughtOnTheHeroScreenRaisesTheBattlesHeroDamage) {
  const GameTables& t = ObjectDataManager::Instance()->data;
  const int before = StartAndReadHeroDamage();
  ASSERT_EQ(before, Orvant::Stat::StatPlayerController::GetFigures(t, 0, 0, 0, 0).damage);

  // Home from the battle, as the settings' home button does, then one level on the hero tab.
  GameManager::instance->ProcessBackToMainFromSetting();
  Frame(120);
  ASSERT_FALSE(MainMenuCanvas::Instance->inBattle());
  PressTab(ModuleUIUpgradeHero::kTab);
  auto* hero = dynamic_cast<ModuleUIUpgradeHero*>(
      PanelUGUIControl::Current()->GetControllerUI(MainMenuPanelType::UpgradeHeroScreen));
  ASSERT_NE(hero, nullptr);
  ResourcesUtil::Instance()->AddResource(TypeResources::Resources,
                                         static_cast<int>(TypeResourcesValue::Gold), 10'000, true);
  Press(hero->upgradeBtn.get());
  ASSERT_EQ(GameNewManager::Instance()->SelectedHeroLevel(), 1);
  PressTab(MainGroupAnimControl::kHomeTab);

  const int after = StartAndReadHeroDamage();
  EXPECT_EQ(after, Orvant::Stat::StatPlayerController::GetFigures(t, 0, 1, 0, 0).damage);
  EXPECT_GT(after, before);
}

// The menu makes the hero's figure, dresses it and draws its pictures at battle size: start
// builds nothing. An evolution bought on the hero screen changes its hair, and the new look is
// made while the menu shows too, not by the next start.
TEST_F(UpgradeBattle, StartBuildsNoHeroOnceTheMenuHasPreparedIt) {
  const GameTables& t = ObjectDataManager::Instance()->data;
  HeroFigurePrep* prep = HeroFigurePrep::Instance();
  ASSERT_TRUE(prep->ready());
  engine::GameObject* figure = prep->figure();
  ASSERT_NE(figure, nullptr);
  EXPECT_FALSE(figure->activeSelf());
  EXPECT_EQ(MissingPictures(*figure), 0) << "drawn for the menu's closer view, not the battle's";
  ASSERT_TRUE(StartBuildsNothing(figure));
  EXPECT_EQ(GameManager::instance->currentHero->hairPath, t.GetHero(0)->hairList[0]);

  GameManager::instance->ProcessBackToMainFromSetting();
  Frame(120);
  PressTab(ModuleUIUpgradeHero::kTab);
  auto* screen = dynamic_cast<ModuleUIUpgradeHero*>(
      PanelUGUIControl::Current()->GetControllerUI(MainMenuPanelType::UpgradeHeroScreen));
  ASSERT_NE(screen, nullptr);
  ResourcesUtil::Instance()->AddResource(
      TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), 10'000'000, true);
  for (int i = 0; i < 20 && GameNewManager::Instance()->SelectedEvolutionLevel() < 1; ++i) {
    Press(screen->upgradeBtn.get());
    Frame(40);
  }
  ASSERT_EQ(GameNewManager::Instance()->SelectedEvolutionLevel(), 1);
  PressTab(MainGroupAnimControl::kHomeTab);
  Frame(30);
  ASSERT_TRUE(prep->ready());
  EXPECT_EQ(prep->figure(), figure);  // the same figure, dressed again
  EXPECT_EQ(MissingPictures(*figure), 0);
  ASSERT_TRUE(StartBuildsNothing(figure));
  Hero* hero = GameManager::instance->currentHero.get();
  EXPECT_EQ(hero->hairPath, t.GetHero(0)->hairList[1]) << "the hair of the level before";
  ASSERT_NE(hero->hairObjSave, nullptr);
  EXPECT_TRUE(hero->hairObjSave->activeInHierarchy());
  EXPECT_TRUE(hero->hairObjSave->transform()->IsChildOf(hero->headPosSpawn));
}

// A hero unlocked and chosen on the hero screen is the figure the menu makes next: the start
// after it builds nothing either.
TEST_F(UpgradeBattle, AHeroChosenOnTheHeroScreenIsMadeBeforeStart) {
  HeroFigurePrep* prep = HeroFigurePrep::Instance();
  ASSERT_TRUE(prep->ready());
  engine::GameObject* first = prep->figure();
  PressTab(ModuleUIUpgradeHero::kTab);
  auto* screen = dynamic_cast<ModuleUIUpgradeHero*>(
      PanelUGUIControl::Current()->GetControllerUI(MainMenuPanelType::UpgradeHeroScreen));
  ASSERT_NE(screen, nullptr);
  screen->SelectSlot(1);
  Frame();
  ASSERT_EQ(screen->currentHeroIDProcess, 1);
  ResourcesUtil::Instance()->AddResource(TypeResources::Resources,
                                         static_cast<int>(TypeResourcesValue::Gem),
                                         screen->unlockHeroPrice, true);
  Press(screen->unlockBtn.get());
  Frame();
  Press(screen->applyBtn.get());
  Frame();
  ASSERT_EQ(GameNewManager::Instance()->SelectedHeroId(), 1);
  PressTab(MainGroupAnimControl::kHomeTab);
  Frame(30);
  ASSERT_TRUE(prep->ready());
  engine::GameObject* chosen = prep->figure();
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(chosen, first);
  EXPECT_EQ(MissingPictures(*chosen), 0);
  ASSERT_TRUE(StartBuildsNothing(chosen));
  EXPECT_EQ(GameManager::instance->currentHero->heroId, 1);
}

}  // namespace

namespace {

// The sprites the battle HUD shows: its images' and the hero's head and headgear.
std::vector<std::shared_ptr<engine::Sprite>> HudSprites(MainGameControl* hud) {
  std::vector<std::shared_ptr<engine::Sprite>> all;
  for (engine::Image* img : hud->gameObject()->GetComponentsInChildren<engine::Image>(true))
    if (img->sprite) all.push_back(img->sprite);
  for (const auto& s : hud->heroHPBar->headSpriteControl->sprs) all.push_back(s);
  all.push_back(engine::Sprite::Load(EleAvatarHPBar::HeroHairPath(0, 0)));
  return all;
}

size_t Pictures(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  size_t n = 0;
  for (const auto& s : sprites) n += s->pictureCount();
  return n;
}

}  // namespace

// The menu draws the HUD's boards, booster faces, icons and the hero's head at the sizes the
// battle shows them: the frame start brings the HUD in draws none of its pictures, and neither
// do the frames of its slide-in.
TEST_F(UpgradeBattle, StartDrawsNoHudPictureOnceTheMenuHasIdled) {
  MainGameControl* hud = MainGameControl::Current();
  ASSERT_NE(hud, nullptr);
  auto* prep = hud->GetComponent<app::HudPicturePrep>();
  ASSERT_NE(prep, nullptr);
  for (int i = 0; i < 120 && !prep->ready(); ++i) Frame();
  ASSERT_TRUE(prep->ready());
  ASSERT_FALSE(hud->display->activeSelf());

  StartGroupControl* home = MainMenuCanvas::Instance->startGroupControl.get();
  for (int i = 0; i < 120 && !(home->startBtn->IsInteractable() && !home->sliding()); ++i) Frame();
  const std::vector<std::shared_ptr<engine::Sprite>> sprites = HudSprites(hud);
  const size_t pictures = Pictures(sprites);
  const uint64_t captures = app::HudLayerCache::captures();
  Press(home->startBtn.get());
  int shownFor = 0;
  for (int i = 0; i < 600 && shownFor < app::HudLayerCache::kSteadyFrames - 2; ++i) {
    Frame();
    if (!hud->display->activeSelf()) continue;
    if (shownFor++ == 0) {
      EXPECT_EQ(Pictures(sprites), pictures) << "the frame the HUD came in";
    }
  }
  ASSERT_GT(shownFor, 0) << "the HUD never came in";
  EXPECT_EQ(Pictures(sprites), pictures);
  EXPECT_EQ(app::HudLayerCache::captures(), captures);
}

namespace {

// A new look (the hero evolved) brings a hair file not read yet, which takes milliseconds:
// the hero figure made ahead reads it in a frame that makes nothing else.
TEST_F(UpgradeBattle, ANewHairIsReadInAFrameThatMakesNothingElse) {
  MainGameControl* hud = MainGameControl::Current();
  ASSERT_NE(hud, nullptr);
  auto* hudPrep = hud->GetComponent<app::HudPicturePrep>();
  HeroFigurePrep* figurePrep = HeroFigurePrep::Instance();
  ASSERT_NE(hudPrep, nullptr);
  ASSERT_NE(figurePrep, nullptr);
  for (int i = 0; i < 300 && !(hudPrep->ready() && figurePrep->ready()); ++i) Frame();
  ASSERT_TRUE(hudPrep->ready() && figurePrep->ready());

  hudPrep->set_enabled(false);  // the figure reads the hair, not the HUD's head
  const auto game = HeroFigurePrep::wantedLook;
  HeroFigurePrep::wantedLook = [] { return HeroFigurePrep::Look{0, 3, 0}; };
  int readIn = 0;  // frames that read a file
  for (int i = 0; i < 300 && !figurePrep->ready(); ++i) {
    const size_t read = engine::SpriteCache::filesRead();
    const size_t objects = engine::Runtime::Get().objectCount();
    const size_t pictures = engine::SpriteCache::rasterisations();
    Frame();
    if (engine::SpriteCache::filesRead() == read) continue;
    ++readIn;
    EXPECT_EQ(engine::SpriteCache::filesRead(), read + 1) << "frame " << i;
    EXPECT_EQ(engine::Runtime::Get().objectCount(), objects) << "frame " << i;
    EXPECT_EQ(engine::SpriteCache::rasterisations(), pictures) << "frame " << i;
  }
  EXPECT_TRUE(figurePrep->ready());
  HeroFigurePrep::wantedLook = game;
  EXPECT_EQ(readIn, 1) << "the hair of that evolution was new";
}

}  // namespace
