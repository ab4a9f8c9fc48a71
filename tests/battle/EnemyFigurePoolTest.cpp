// Enemy figures come from a pool and are made before their round: once a stage has been
// played, its round starts switch figures on and build nothing.
#include "BattleFixture.hpp"
#include "battle/Arrow.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Enemy.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

using namespace engine;

namespace {

class EnemyFigurePoolTest : public BattleFixture {
 protected:
  static EnemyFigurePool* Pool() { return EnemyFigurePool::Instance(); }
  static std::string Path(int enemyId) { return "Enemies/enemy_" + std::to_string(enemyId); }

  bool Ready() const {
    Hero* h = hero();
    Enemy* e = enemy();
    return GameManager::is_gameStart && h && h->canAttack && h->is_idle && h->canMove && e &&
           !e->is_die;
  }
  // Kills every enemy as soon as it stands ready, until the stage is won; calls `onRoundStart`
  // with the objects and figures made just before and after each frame a round began in.
  struct Start {
    size_t objectsBefore, objectsAfter, madeBefore, madeAfter, pooledBefore, pooledAfter;
  };
  std::vector<Start> WinStage() {
    std::vector<Start> starts;
    GameManager* gm = GameManager::instance;
    for (int i = 0; i < 60 * 60 && results.empty(); ++i) {
      if (Ready()) enemy()->hit(100000, BodyParts::Body, nullptr);
      int round = gm->currentRound;
      bool fighting = GameManager::is_gameStart;
      Start s{Runtime::Get().objectCount(),
              0,
              Pool()->madeCount(),
              0,
              ObjectPooling::Instance()->createdCount(),
              0};
      app.Frame(1.0 / 60);
      bool began = gm->currentRound != round || (!fighting && GameManager::is_gameStart);
      if (!began || gm->currentRound >= gm->floorLevelData->RoundCount()) continue;
      s.objectsAfter = Runtime::Get().objectCount();
      s.madeAfter = Pool()->madeCount();
      s.pooledAfter = ObjectPooling::Instance()->createdCount();
      starts.push_back(s);
    }
    return starts;
  }
};

// The figures of a stage are ready before its first round; a kind fought twice in a row has
// two (the first body still lies there while the second runs in).
TEST_F(EnemyFigurePoolTest, TheStageFiguresAreMadeWhileTheHeroWalksIn) {
  StartBattle({0, 1, 1, 0});
  EXPECT_GT(Pool()->pendingSteps(), 0u);
  EXPECT_EQ(Pool()->madeCount(), 0u) << "nothing is built in the frame the stage is chosen";
  ASSERT_TRUE(RunUntil([] { return GameManager::is_gameStart; }, 5));
  EXPECT_EQ(Pool()->pendingSteps(), 0u);
  EXPECT_EQ(Pool()->madeCount(), 3u);
  EXPECT_EQ(Pool()->idleCount(Path(0)), 0u);  // fighting
  EXPECT_EQ(Pool()->idleCount(Path(1)), 2u);
}

// After one play of a stage, a defeat, a replay and a win start every round with a figure
// from the pool: no object, figure or pooled object is made in a round-start frame.
TEST_F(EnemyFigurePoolTest, RoundStartsBuildNothingOnceThePoolIsWarm) {
  GameManager* gm = StartBattle({0, 1, 1, 2});
  std::vector<Start> first = WinStage();
  ASSERT_EQ(results, std::vector<std::string>{"victory"});
  EXPECT_EQ(first.size(), 4u);
  Run(5);                  // the last body goes
  gm->ProcessNextLevel();  // the same stage again (the fixture's)
  ASSERT_TRUE(WaitForRound());
  results.clear();
  BattleScreens::openContinue = [gm] { gm->ShowDefeatPopup(); };
  hero()->hit(100000, BodyParts::Body, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 10));
  ASSERT_EQ(results, std::vector<std::string>{"defeat"});
  results.clear();
  // Platforms have a random number of steps, so a climb may reach one higher than any climb
  // before: enough of them wait in their pool too.
  std::vector<GameObject*> platforms;
  for (int i = 0; i < 30; ++i)
    platforms.push_back(ObjectPooling::Instance()->Spawn(gm->platformPrefab));
  for (GameObject* p : platforms) ObjectPooling::Instance()->Despawn(p);
  gm->ProcessReplayGame();
  size_t made = Pool()->madeCount();
  std::vector<Start> warm = WinStage();
  ASSERT_EQ(results, std::vector<std::string>{"victory"});
  ASSERT_EQ(warm.size(), 4u);  // the first one in the stage's own first frame
  for (size_t i = 0; i < warm.size(); ++i) {
    SCOPED_TRACE("round " + std::to_string(i + 1));
    EXPECT_EQ(warm[i].objectsAfter, warm[i].objectsBefore);
    EXPECT_EQ(warm[i].madeAfter, warm[i].madeBefore);
    EXPECT_EQ(warm[i].pooledAfter, warm[i].pooledBefore);
  }
  EXPECT_EQ(Pool()->madeCount(), made);
  EXPECT_EQ(Pool()->figureCount(), 4u);
}

// The pool keeps a bounded number of figures: a stage of new kinds lets go of hidden figures
// of kinds it does not fight, never of its own.
TEST_F(EnemyFigurePoolTest, PastItsBoundThePoolLetsGoOfKindsTheStageDoesNotFight) {
  auto stageOf = [](const std::vector<int>& ids) {
    MapLevel s;
    for (int id : ids) {
      DataEnemySpawn_Ele e;
      e.idE = id;
      DataSpawnEnemy round;
      round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
      s.listDataSpawnEnemyRound.push_back(round);
    }
    return s;
  };
  MapLevel a = stageOf({0, 0, 1, 1, 2, 2, 3, 3});
  MapLevel b = stageOf({4, 4, 5});
  EnemyFigurePool* pool = Pool();
  pool->PrepareStage(&a);
  Run(2);
  ASSERT_EQ(pool->pendingSteps(), 0u);
  EXPECT_EQ(pool->figureCount(), 8u);
  GameObject* busy = pool->Take(Path(0));  // a body still lying in the field stays
  ASSERT_NE(busy, nullptr);
  pool->PrepareStage(&b);
  Run(2);
  EXPECT_EQ(pool->pendingSteps(), 0u);
  EXPECT_LE(pool->figureCount(), EnemyFigurePool::kMostFigures);
  EXPECT_EQ(pool->idleCount(Path(4)), 2u);
  EXPECT_EQ(pool->idleCount(Path(5)), 1u);
  EXPECT_TRUE(busy->activeSelf());
  EXPECT_FALSE(busy->IsDestroying());
  size_t kept = 0;
  for (int id : {0, 1, 2, 3}) kept += pool->idleCount(Path(id));
  EXPECT_EQ(kept, 4u);
}

// A fallen enemy's body lies on while the next two rounds begin, so a kind that comes back
// within them needs a figure of its own: killed as soon as they stand, every enemy of the
// stage comes from the pool, and neither its rounds nor the victory build one. Kinds further
// apart share a figure, so the pool keeps no more than can show at once.
struct BodiesCase {
  std::vector<int> enemies;
  size_t figures;  // the pool holds after the stage
};
void PrintTo(const BodiesCase& c, std::ostream* os) {
  for (int id : c.enemies) *os << id << ' ';
}
class EnemyFigurePoolBodiesTest : public EnemyFigurePoolTest,
                                  public ::testing::WithParamInterface<BodiesCase> {};

TEST_P(EnemyFigurePoolBodiesTest, AKindBackWhileItsBodyLiesIsTakenNotBuilt) {
  GameManager* gm = StartBattle(GetParam().enemies);
  ASSERT_TRUE(RunUntil([] { return GameManager::is_gameStart; }, 5));
  size_t ahead = Pool()->madeCount();
  // Twice: the second time the next stage is chosen the moment the victory shows, its first
  // round the kind whose body still lies in the last one's field.
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE("play " + std::to_string(play + 1));
    std::vector<Start> starts = WinStage();
    ASSERT_EQ(results, std::vector<std::string>{"victory"});
    ASSERT_EQ(starts.size(), GetParam().enemies.size() - (play == 0 ? 1 : 0));
    for (size_t i = 0; i < starts.size(); ++i)
      EXPECT_EQ(starts[i].madeAfter, starts[i].madeBefore) << "round start " << i + 1;
    results.clear();
    if (play == 0) gm->ProcessNextLevel();  // the same stage again (the fixture's)
  }
  Run(6);  // the victory shows and the bodies go
  EXPECT_EQ(Pool()->madeCount(), ahead);
  EXPECT_EQ(Pool()->figureCount(), GetParam().figures);
}

INSTANTIATE_TEST_SUITE_P(Stages, EnemyFigurePoolBodiesTest,
                         ::testing::Values(BodiesCase{{0, 1, 0}, 3}, BodiesCase{{0, 0, 0, 0}, 3},
                                           BodiesCase{{1, 0, 0, 1}, 3}, BodiesCase{{0, 1, 2, 0}, 3},
                                           BodiesCase{{2, 2, 1, 2, 2}, 3}));

// A figure given back mid-run is hidden at once and its run-in does not move it any more.
TEST_F(EnemyFigurePoolTest, AFigureGivenBackDuringItsRunInStaysWhereItWasHidden) {
  GameManager* gm = StartBattle({0, 0});
  ASSERT_TRUE(RunUntil([] { return GameManager::is_gameStart; }, 5));
  Enemy* e = enemy();
  ASSERT_NE(e, nullptr);
  Run(0.1f);  // running in
  Vector3 at = e->transform()->position();
  gm->ProcessReplayGame();
  EXPECT_FALSE(e->gameObject()->activeSelf());
  Run(1);
  EXPECT_NEAR(e->transform()->position().x, at.x, 1e-4);
  ASSERT_TRUE(WaitForRound());
}

// A burning arrow that ends the hero leaves the body burning; the next life starts without
// the flames, as the routine that put them out went with the fall.
TEST_F(EnemyFigurePoolTest, AHeroEndedByABurningArrowComesBackWithoutFlames) {
  GameManager* gm = StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  GameObject* flames = GameObject::Create("Flames");
  flames->transform()->SetParent(h->transform(), false);
  flames->SetActive(false);
  h->fireEffectBody = flames;
  Arrow* arrow = ObjectPooling::Instance()->getArrow(0);
  ASSERT_NE(arrow, nullptr);
  arrow->ShowFire(true);
  h->hit(100000, BodyParts::Body, arrow);
  EXPECT_TRUE(h->is_die);
  Run(2);
  EXPECT_TRUE(flames->activeSelf()) << "the body burns on";
  gm->ProcessReplayGame();
  ASSERT_TRUE(WaitForRound());
  ASSERT_EQ(hero(), h) << "the hero comes from its pool";
  EXPECT_FALSE(flames->activeSelf());
}

}  // namespace
