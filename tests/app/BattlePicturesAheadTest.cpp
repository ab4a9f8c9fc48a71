// The pictures made ahead of a stage's rounds cover what flies and spins in them, not only
// the figures: once they are made, a fire arrow's flame and trails, a coin through its spin
// and its sparkles, the aim's dots and every blade a saw may come with are drawn without
// rasterising.
#include <gtest/gtest.h>

#include <cmath>

#include "AutoplayBattleFixture.hpp"
#include "BattlePicturesAhead.hpp"
#include "BattleSession.hpp"
#include "BattleSetup.hpp"
#include "battle/Arrow.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/CameraMove.hpp"
#include "battle/Coin.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/GameManager.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/ShawController.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/AheadWork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/RandNumber.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/SpawnPoint.hpp"

namespace {

// A stage like the planned one whose every round has a saw.
struct SawStage : SpawnPoint {
  explicit SawStage(const SpawnPoint& from) : SpawnPoint(from) {
    for (DataSpawnEnemy& round : listDataSpawnEnemyRound)
      for (DataTurnEnemy& turn : round.dataSpawnPoint)
        for (DataEnemySpawn_Ele& entry : turn.dataEnemyOfTurn)
          entry.obstacleType = ObstacleType::SHAW;
  }
};

class BattlePicturesAheadTest : public testing_app::AutoplayBattleFixture {};

// Pixels a renderer is drawn wide in a battle.
float Drawn(const engine::SpriteRenderer& sr, float ppu) {
  engine::Vector2 c[4];
  sr.WorldCorners(c);
  return (c[1] - c[0]).magnitude() * ppu;
}

TEST_F(BattlePicturesAheadTest, FlamesCoinsDotsAndSawBladesAreDrawnFromPicturesMadeAhead) {
  EnemyFigurePool* figures = EnemyFigurePool::Instance();
  for (int i = 0; i < 60 * 60 && !(figures->plannedStage() && figures->pendingSteps() == 0); ++i)
    Frame();
  ASSERT_NE(figures->plannedStage(), nullptr);
  ObjectPooling* pool = ObjectPooling::Instance();
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(pool && gm && gm->shaw);
  ASSERT_FALSE(pool->arrow_idle.empty());
  ASSERT_FALSE(pool->listCoin.empty());
  auto* saw = dynamic_cast<ShawController*>(gm->shaw);
  ASSERT_TRUE(saw && saw->spr && saw->sprite_shaws.size() > 1);

  // Only what is made ahead counts: what the first rounds drew goes.
  engine::SpriteCache::DropPictures();
  SawStage stage(*figures->plannedStage());
  std::vector<app::PictureNeed> needs;
  app::BattlePicturesAhead::Collect(stage, nullptr, needs);
  size_t next = 0;
  while (!app::PrepareNeeds(needs, next, std::chrono::microseconds(1000000))) {
  }

  const float ppu = engine::Camera::screenSize().y / (2 * CameraMove::OrthoSizeCalculated);
  // Asks the cache as drawing would (every frame may make a picture); true if it made none.
  auto drawn = [](const std::shared_ptr<engine::Sprite>& s, float w, bool resting) {
    engine::AheadWork::Reset();
    const size_t made = engine::SpriteCache::rasterisations();
    engine::SpriteCache::ForWidth(*s, w, resting);
    return engine::SpriteCache::rasterisations() == made;
  };
  Arrow* arrow = pool->arrow_idle.front().get();
  Coin* coin = pool->listCoin.front().get();
  struct Case {
    const char* what;
    engine::GameObject* root;
  } sprays[] = {{"an arrow's flame and trails", arrow->gameObject()},
                {"a coin's sparkles", coin->gameObject()}};
  for (const Case& c : sprays) {
    SCOPED_TRACE(c.what);
    auto bursts = c.root->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_FALSE(bursts.empty());
    for (engine::ParticleSystem* ps : bursts)
      if (ps->sprite) {
        EXPECT_TRUE(drawn(ps->sprite, ps->DrawnPixels(ppu), true));
      }
  }
  {
    SCOPED_TRACE("a coin as it spins");
    auto* face = coin->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(face, nullptr);
    const engine::Vector3 was = face->transform()->localScale();
    for (float k : {1.f, 0.9f, 0.7f, 0.5f, 0.35f, 0.2f, 0.1f, 0.04f}) {
      face->transform()->SetLocalScale({k, 1, 1});
      EXPECT_TRUE(drawn(face->sprite, Drawn(*face, ppu), false)) << "turned to " << k;
    }
    face->transform()->SetLocalScale(was);
  }
  {
    SCOPED_TRACE("the aim's dots");
    for (engine::GameObject* dot : {gm->dotStart, gm->dotEnd}) {
      auto* sr = dot ? dot->GetComponent<engine::SpriteRenderer>() : nullptr;
      ASSERT_TRUE(sr && sr->sprite);
      EXPECT_TRUE(drawn(sr->sprite, Drawn(*sr, ppu), true)) << sr->sprite->path();
    }
  }
  {
    SCOPED_TRACE("each saw blade");
    const std::shared_ptr<engine::Sprite> was = saw->spr->sprite;
    for (const auto& blade : saw->sprite_shaws) {
      saw->spr->sprite = blade;
      EXPECT_TRUE(drawn(blade, Drawn(*saw->spr, ppu), true)) << blade->path();
    }
    saw->spr->sprite = was;
  }
}

}  // namespace
