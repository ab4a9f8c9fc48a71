// The program's own battle on the dummy audio device: the bot plays a stage and every
// moment of it is heard, through the sound manager, without an error.
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "services/GameSceneFixture.hpp"
#include "services/SoundManager.hpp"

using namespace engine;

namespace {

class BattleSound : public GameSceneFixture {
 protected:
  engine::AppOptions Options() const override {
    AppOptions o = GameSceneFixture::Options();
    o.autoplay = true;
    o.stages = 1;
    o.seed = 1;
    return o;
  }
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(Audio::Init(true)) << "the dummy audio driver did not open";
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    Audio::Quit();
  }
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
