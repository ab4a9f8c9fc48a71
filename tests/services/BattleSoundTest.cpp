// The program's own battle on the dummy audio device: the bot plays a stage and every
// moment of it is heard, through the sound manager, without an error.
#include <gtest/gtest.h>

#include "../engine/store/TempDir.hpp"
#include "BattleSession.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/GameManager.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "profile/ProfileStore.hpp"
#include "services/SoundManager.hpp"

using namespace engine;

namespace {

class BattleSound : public testing_media::MediaTest {
 protected:
  int width() const override { return 180; }
  int height() const override { return 320; }
  void SetUp() override {
    MediaTest::SetUp();
    ASSERT_TRUE(Audio::Init(true)) << "the dummy audio driver did not open";
    AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.stages = 1;
    o.seed = 1;
    app = std::make_unique<Application>(o);
    app->AddSubsystem(input.get());
    app->AddSubsystem(render.get());
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    SingletonQuitFlags::ResetAllForTests();
    Tween::KillAll();
    Physics2D::ResetSettings();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    ProfileStore::ResetForTests();
    prev_ = Debug::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    Debug::SetSink(std::move(prev_));
    Runtime::Get().Clear();
    SceneryHooks::Uninstall();
    BattleContext::Get() = BattleContext{};
    BattleScreens::openResult = nullptr;
    BattleScreens::openContinue = nullptr;
    BattleScreens::openBuyArrow = nullptr;
    Tween::KillAll();
    MediaTest::TearDown();
    SingletonQuitFlags::ResetAllForTests();
    PlayerPrefs::Close();
    Physics2D::ResetSettings();
    Audio::Quit();
  }

  testing_store::TempDir dir;
  PhysicsSystem physics;
  TweenSystem tweens;
  std::vector<std::string> errors;
  Debug::Sink prev_;
};

TEST_F(BattleSound, AStagePlayedByTheBotSoundsEveryMoment) {
  ASSERT_EQ(app::PrepareBattle(app->options()), "");
  // Frames run faster than real time here; the music must not miss its cue for that.
  if (SoundManager* s = SoundManager::Instance()) s->WaitForMusic();
  SceneManager::LoadScene("GamePlay");
  bool musicHeard = false;
  for (int i = 0; i < 60 * 120 && !app->quitRequested(); ++i) {
    Frame();
    if (SoundManager* s = SoundManager::Instance(); s && s->IsBgmPlaying()) musicHeard = true;
  }
  ASSERT_TRUE(app->quitRequested()) << "the stage did not end";
  SoundManager* s = SoundManager::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(musicHeard);
  EXPECT_GT(s->PlayCount(TypeSoundSE::MusicBattle) + s->PlayCount(TypeSoundSE::MusicBoss), 0);
  for (TypeSoundSE id : {TypeSoundSE::HeroStart, TypeSoundSE::Shot, TypeSoundSE::Death,
                         TypeSoundSE::CoinBurst, TypeSoundSE::CoinCollect, TypeSoundSE::Victory}) {
    SCOPED_TRACE(std::string(TypeSoundSEName(id)));
    EXPECT_GT(s->PlayCount(id), 0);
  }
  EXPECT_GT(s->PlayCount(TypeSoundSE::HitHead) + s->PlayCount(TypeSoundSE::HitBody) +
                s->PlayCount(TypeSoundSE::HitFoot),
            0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
