/*
 * Gives battle tests a full set of scenery and records what it pays out. SetUp registers the
 * templates before building the scenery from them, then points the static hooks at this fixture's
 * boostersGiven and gold. TearDown clears the hooks it set before the base fixture's own teardown
 * runs. In between, tests choose the obstacle of each round or put a single arrow in flight.
 */
#include "SceneryFixture.hpp"

#include <cmath>

#include "battle/Arrow.hpp"
#include "battle/Coin.hpp"
#include "battle/DestroyObjectInTime.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/ObjTimeLife.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/ObstaclesBase.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace engine;

void SceneryFixture::SetUp() {
  BattleFixture::SetUp();
  boostersGiven.clear();
  gold = 0;
  app::RegisterSceneryTemplates();
  // Plain stand-ins for the effect art; their lifetimes are the real components.
  Resources::Register("Effects/HitSpark",
                      [](GameObject& root) { root.AddComponent<ObjTimeLife>()->timeLife = 0.4f; });
  Resources::Register("Effects/Headshot", [](GameObject& root) {
    root.AddComponent<DestroyObjectInTime>()->time = 0.85f;
  });
  Resources::Register("Effects/Heal", [](GameObject& root) {
    GameObject* p = GameObject::Create("particles");
    p->transform()->SetParent(root.transform(), false);
    p->AddComponent<ParticleSystem>()->SetMaxParticles(8);
  });
  Resources::Register("UI/CountDown", [](GameObject&) {});
  SceneryHooks::Install();
  // The lambda holds a pointer to this fixture in a static, so TearDown must reset it or a later
  // test could write into a dead object.
  ItemEarn::giveBooster = [this](int id) { boostersGiven.push_back(id); };
  BattleContext::Get().addGold = [this](int g) { gold += g; };
  cameraRig = GameObject::Create("CameraRig");
  cameraRig->transform()->SetPosition({0, 0, -10});
  scenery = app::BuildBattleScenery(cameraRig->transform());
  Coin::coinTarget = scenery.coinTarget->transform();
}

void SceneryFixture::TearDown() {
  SceneryHooks::Uninstall();
  ItemEarn::giveBooster = nullptr;
  Coin::coinTarget = nullptr;
  BattleFixture::TearDown();
}

GameManager* SceneryFixture::StartWithObstacles(const std::vector<int>& obstacles) {
  GameManager* gm = StartBattle(std::vector<int>(obstacles.size(), 0));
  // Indexing is possible here because StartBattle was given one entry per obstacle. With {2, 0},
  // round 0 gets type 2 and round 1 gets type 0.
  for (size_t r = 0; r < obstacles.size(); ++r)
    stage.listDataSpawnEnemyRound[r].dataSpawnPoint[0].dataEnemyOfTurn[0].obstacleType =
        static_cast<ObstacleType>(obstacles[r]);
  gm->shaw = scenery.shaw->GetComponent<ObstaclesBase>();
  gm->wood = scenery.wood->GetComponent<ObstaclesBase>();
  gm->rope = scenery.rope->GetComponent<ObstaclesBase>();
  return gm;
}

Arrow* SceneryFixture::FireArrow(Vector2 at, Vector2 dir, bool fromHero, float force) {
  Arrow* a = ObjectPooling::Instance()->getArrow(0);
  // With no parent, the local scale of 1 set below is also the world scale.
  a->transform()->SetParent(nullptr, false);
  a->transform()->SetPosition(at);
  // atan2 gives radians, turned into degrees here: {1, 0} becomes 0 and {-1, 0} becomes 180.
  a->transform()->SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
  a->transform()->SetLocalScale({1, 1, 1});
  a->fire(force, fromHero);
  return a;
}
