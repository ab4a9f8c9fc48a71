// The bot's aim over each kind of round: its quick search must find the pulls a full
// search of posed, ray-cast trial flights finds, and they must hit when loosed for real.
#include <gtest/gtest.h>

#include "SceneryFixture.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/Enemy.hpp"
#include "battle/Hero.hpp"
#include "engine/core/GameObject.hpp"
#include "gamedata/ObstacleType.hpp"

using namespace engine;

namespace {

struct RoundCase {
  const char* name;
  ObstacleType obstacle;
};

const RoundCase kRounds[] = {{"open", ObstacleType::NONE},
                             {"saw", ObstacleType::SHAW},
                             {"board", ObstacleType::WOOD},
                             {"rope", ObstacleType::ROPE}};

// The search as it was first written: every candidate posed on the hero and flown with
// world ray casts. Slow, but it is what the quick one has to agree with.
AutoPlayer::Aim FullSearch(Hero& hero, Vector2 target) {
  AutoPlayer::Aim best;
  auto tryPull = [&](float angle, float force) {
    hero.archeryUp(force, angle);
    float miss = AutoPlayer::SimulateMiss(hero, target);
    if (miss < best.miss) best = {angle, force, miss};
  };
  for (float angle = 40; angle <= 145; angle += 3)
    for (float force = 0.4f; force <= 2.1f + 1e-4f; force += 0.1f) tryPull(angle, force);
  AutoPlayer::Aim coarse = best;
  for (float angle = coarse.angle - 3; angle <= coarse.angle + 3; angle += 0.5f)
    for (float force = coarse.force - 0.1f; force <= coarse.force + 0.1f + 1e-4f; force += 0.02f)
      tryPull(Mathf::Clamp(angle, 40, 145), Mathf::Clamp(force, 0.36f, 2.1f));
  return best;
}

Vector2 Head(const Enemy& e) {
  return e.bodyObject ? Vector2(e.bodyObject->position()) : Vector2(e.transform()->position());
}

}  // namespace

TEST_F(SceneryFixture, BotAimAgreesWithAFullSearchOnEveryKindOfRound) {
  for (const RoundCase& c : kRounds) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartWithObstacles({static_cast<int>(c.obstacle)});
    ASSERT_TRUE(WaitForRound());
    GameManager::instance->onClickDown({0, 0});
    Vector2 target = Head(*enemy());
    AutoPlayer::Aim full = FullSearch(*hero(), target);
    AutoPlayer::Aim quick = AutoPlayer::Solve(*hero(), target);
    EXPECT_LE(quick.miss, full.miss + 0.01f);
    // The pose it leaves the hero in flies as it said, ray cast against the world.
    EXPECT_NEAR(AutoPlayer::SimulateMiss(*hero(), target), quick.miss, 0.01f);
  }
}

TEST_F(SceneryFixture, BotAimHitsTheEnemyOnEveryKindOfRound) {
  for (const RoundCase& c : kRounds) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartWithObstacles({static_cast<int>(c.obstacle), 0});
    ASSERT_TRUE(WaitForRound());
    enemy()->maxHP = 100000;
    enemy()->currentHP = 100000;
    float hp = enemy()->currentHP;
    GameManager::instance->onClickDown({0, 0});
    AutoPlayer::Aim aim = AutoPlayer::Solve(*hero(), Head(*enemy()));
    Shoot(AutoPlayer::PullFor(*hero(), aim.angle, aim.force));
    ASSERT_TRUE(RunUntil([&] { return enemy()->currentHP < hp; }, 4))
        << "angle " << aim.angle << " force " << aim.force << " miss " << aim.miss;
  }
}
