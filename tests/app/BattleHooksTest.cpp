// The battle's outside hooks as the running game sets them: a battle started the way the
// program starts it, in the real game scene, and the list of hooks still left unset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/store/TempDir.hpp"
#include "BattleSession.hpp"
#include "BattleSetup.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/HeroFigurePrep.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/AllTimeCounterData.hpp"
#include "profile/DataHolder.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ProfileStore.hpp"

using namespace engine;

namespace {

/// The hooks of BattleContext and BattleScreens that nothing has set, by name.
std::vector<std::string> UnsetBattleHooks() {
  const BattleContext& c = BattleContext::Get();
  const std::pair<const char*, bool> hooks[] = {
      {"currentStage", bool(c.currentStage)},
      {"bossProperties", bool(c.bossProperties)},
      {"onStageWon", bool(c.onStageWon)},
      {"saveGameData", bool(c.saveGameData)},
      {"countWatchedVideo", bool(c.countWatchedVideo)},
      {"addGold", bool(c.addGold)},
      {"onEnemyKilled", bool(c.onEnemyKilled)},
      {"analytics", bool(c.analytics)},
      {"vibrationOn", bool(c.vibrationOn)},
      {"vibrate", bool(c.vibrate)},
      {"videoReady", bool(c.videoReady)},
      {"showVideo", bool(c.showVideo)},
      {"playMusic", bool(c.playMusic)},
      {"stopMusic", bool(c.stopMusic)},
      {"playSound", bool(c.playSound)},
      {"showMainMenu", bool(c.showMainMenu)},
      {"zoomCamera", bool(c.zoomCamera)},
      {"showBonusItem", bool(c.showBonusItem)},
      {"showHud", bool(BattleScreens::showHud)},
      {"hideHud", bool(BattleScreens::hideHud)},
      {"playToolBar", bool(BattleScreens::playToolBar)},
      {"openContinue", bool(BattleScreens::openContinue)},
      {"openBuyArrow", bool(BattleScreens::openBuyArrow)},
      {"openResult", bool(BattleScreens::openResult)},
      {"notice", bool(BattleScreens::notice)},
  };
  std::vector<std::string> unset;
  for (const auto& [name, set] : hooks)
    if (!set) unset.push_back(name);
  return unset;
}

class RealBattle : public testing_media::MediaTest {
 protected:
  int width() const override { return 180; }
  int height() const override { return 320; }
  void SetUp() override {
    MediaTest::SetUp();
    SingletonQuitFlags::ResetAllForTests();
    Tween::KillAll();
    Physics2D::ResetSettings();
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    ProfileStore::ResetForTests();
  }
  void TearDown() override {
    Runtime::Get().Clear();
    app::UnwireBattle();
    Tween::KillAll();
    MediaTest::TearDown();
    SingletonQuitFlags::ResetAllForTests();
    PlayerPrefs::Close();
    Physics2D::ResetSettings();
  }
  // Starts the program's own battle; true once a round can be fought.
  bool StartBattle(const std::function<void()>& beforeScene = nullptr) {
    std::string error = app::PrepareBattle(app->options());
    EXPECT_EQ(error, "");
    if (!error.empty()) return false;
    if (beforeScene) beforeScene();
    SceneManager::LoadScene("GamePlay");
    for (int i = 0; i < 60 * 12; ++i) {
      GameManager* gm = GameManager::instance;
      if (GameManager::is_gameStart && gm && gm->currentEnemy) return true;
      Frame();
    }
    return false;
  }

  testing_store::TempDir dir;
  PhysicsSystem physics;
  TweenSystem tweens;
};

// The hooks whose owners have not landed yet. When a wire lands, its name leaves this list;
// once the list is empty every hook of a running battle is set.
const std::vector<std::string> kAwaitingOwners = {};

TEST_F(RealBattle, ListsTheHooksNothingSets) {
  ASSERT_TRUE(StartBattle());
  EXPECT_EQ(UnsetBattleHooks(), kAwaitingOwners)
      << "a hook the game should set is missing, or a newly wired one is still listed here";
}

TEST_F(RealBattle, TheSetHooksReachTheirServices) {
  ASSERT_TRUE(StartBattle([] {
    // The profile's hero-trial flag reaches the battle when it starts.
    GameNewManager::Instance()->isTryingHero = true;
  }));
  BattleContext& ctx = BattleContext::Get();
  EXPECT_TRUE(ctx.tryingHero);
  GameNewManager::Instance()->isTryingHero = false;

  // The game settings record is what the battle's save writes.
  DataHolder* holder = DataHolder::Instance();
  ASSERT_NE(holder, nullptr);
  holder->gameData.numWatchVideo = 3;
  ctx.countWatchedVideo();
  ctx.saveGameData();
  GameData stored;
  ASSERT_TRUE(FromJson(PlayerPrefs::GetString(GameData::kKey), stored));
  EXPECT_EQ(stored.numWatchVideo, 4);

  // A kill counts in the lifetime record and is saved with the account.
  ctx.onEnemyKilled(9);
  ctx.onEnemyKilled(9);
  DataAccount account = ProfileStore::LoadDataAccount();
  EXPECT_EQ(account.achievementData.allTimeCounterData.GetKilledEnemy("9"), 2);

  // Vibration follows the player's setting; without a haptic device a rumble does nothing.
  EXPECT_TRUE(ctx.vibrationOn());
  PlayerPrefs::SetInt("Vibrate", 0);
  EXPECT_FALSE(ctx.vibrationOn());
  ctx.vibrate();

  // A notice with nowhere to show it still lets the battle go on.
  int closed = 0;
  BattleScreens::notice("+100 gold", [&closed] { ++closed; });
  BattleScreens::notice("+100 gold", [&closed] { ++closed; });  // the dialog is busy
  EXPECT_EQ(closed, 1);
}

// Another battle set up in the same process must not find the last one's wiring: the hooks
// it set, nor its bot playing for the player.
TEST_F(RealBattle, UnwiringLeavesNoHookSetAndTheBotOff) {
  engine::AppOptions options = app->options();
  options.autoplay = true;
  ASSERT_EQ(app::PrepareBattle(options), "");
  ASSERT_TRUE(UnsetBattleHooks().empty());
  app::UnwireBattle();
  EXPECT_EQ(UnsetBattleHooks().size(), 25u);
  EXPECT_FALSE(HeroFigurePrep::wantedLook);
  EXPECT_FALSE(ObjectPooling::countdownStarted);
  EXPECT_FALSE(ItemEarn::giveBooster);
  EXPECT_FALSE(ItemEarn::buttonPosition);
  // The game scene of a set-up that leaves the bot off plays without it.
  BattleContext& ctx = BattleContext::Get();
  ctx.tables = &ObjectDataManager::Instance()->data;
  SceneManager::LoadScene("GamePlay");
  Frame(30);
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(engine::FindObjectOfType<AutoPlayer>(), nullptr);
}

}  // namespace
