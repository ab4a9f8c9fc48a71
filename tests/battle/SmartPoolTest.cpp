// The general pool: preloading, handing back everything at once, skipping objects other
// code destroyed, and forgetting pools whose container went with a scene.
#include <gtest/gtest.h>

#include <set>

#include "battle/PoolIdentify.hpp"
#include "battle/SmartPool.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// Each test gets an emptied runtime with one pool that lives in pool-scene. The count in built
// goes up only when a spark object is really constructed, so it tells a reused object from a new
// one.
class SmartPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Clear();
    SceneManager::Reset();
    Time::Reset();
    Resources::Register("Test/Spark", [this](GameObject&) { ++built; });
    Resources::Register("Test/Glow", [](GameObject&) {});
    spark = Resources::Load("Test/Spark");
    glow = Resources::Load("Test/Glow");
    SceneManager::Register("pool-scene",
                           [] { GameObject::Create("SmartPool")->AddComponent<SmartPool>(); });
    SceneManager::Register("other-scene", [] {});
    // The pool does not exist until the scene builder has run, so the load is requested, carried
    // out and followed by one frame before Instance() is read.
    SceneManager::LoadScene("pool-scene");
    SceneManager::Pump();
    app.Frame(1.0 / 60);
    pool = SmartPool::Instance();
  }
  void TearDown() override {
    Runtime::Get().Clear();
    SceneManager::Reset();
    // The spark builder captures this fixture, so it must not stay registered after the fixture is
    // gone.
    Resources::Unregister("Test/Spark");
    Resources::Unregister("Test/Glow");
  }
  // Gives -1 when the template has no pool at all, which keeps that case apart from a pool with
  // nothing hidden, 0.
  int Hidden(const Template* t) const {
    const SmartPoolEntry* e = pool->Find(t);
    return e ? static_cast<int>(e->inactive.size()) : -1;
  }

  Application app{AppOptions{.headless = true}};
  const Template* spark = nullptr;
  const Template* glow = nullptr;
  SmartPool* pool = nullptr;
  int built = 0;
};

TEST_F(SmartPoolTest, PreloadMakesObjectsAheadAndSpawnReusesThem) {
  pool->Preload(spark, 4);
  EXPECT_EQ(built, 4);
  EXPECT_EQ(Hidden(spark), 4);
  const SmartPoolEntry* e = pool->Find(spark);
  ASSERT_NE(e, nullptr);
  for (auto& r : e->all) {
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(r->transform()->parent(), e->container->transform()) << "kept in the container";
    EXPECT_EQ(r->GetComponent<PoolIdentify>()->pool, e);
  }
  // A set drops duplicates, so four entries after four spawns prove that no object was handed out
  // twice.
  std::set<GameObject*> spawned;
  for (int i = 0; i < 4; ++i) spawned.insert(pool->Spawn(spark, Vector3{1, 2, 0}, 0));
  EXPECT_EQ(spawned.size(), 4u);
  EXPECT_EQ(built, 4) << "preloaded objects are used before new ones";
  EXPECT_EQ(Hidden(spark), 0);
  // The hidden stack is empty now, so this spawn has to build: built goes from 4 to 5.
  GameObject* fifth = pool->Spawn(spark, Vector3{0, 0, 0}, 0);
  EXPECT_EQ(built, 5);
  EXPECT_EQ(spawned.count(fifth), 0u);
  EXPECT_TRUE(fifth->activeSelf());
}

TEST_F(SmartPoolTest, ReturnPoolAllHidesEveryPooledObjectOnce) {
  std::vector<GameObject*> out;
  for (int i = 0; i < 3; ++i) out.push_back(pool->Spawn(spark, Vector3{0, 0, 0}, 0));
  for (int i = 0; i < 2; ++i) out.push_back(pool->Spawn(glow, Vector3{0, 0, 0}, 0));
  pool->Despawn(out[0]);  // already back: must not be stacked twice
  GameObject* loose = GameObject::Create("not pooled");
  pool->Despawn(loose);
  EXPECT_FALSE(loose->activeSelf()) << "an object without a pool is only hidden";

  // Of the three sparks one is already hidden and two are out. The return must add just those two,
  // giving 3 hidden; stacking the first again would give 4 and later hand one object to two
  // callers.
  pool->ReturnPoolAll();
  for (GameObject* go : out) EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(Hidden(spark), 3);
  EXPECT_EQ(Hidden(glow), 2);
  // Five spawns now hand out the five, none twice, none new.
  std::set<GameObject*> again;
  for (int i = 0; i < 3; ++i) again.insert(pool->Spawn(spark, Vector3{0, 0, 0}, 0));
  EXPECT_EQ(again.size(), 3u);
  EXPECT_EQ(built, 3);

  // All three sparks are out again and both glows are still hidden from the earlier return, so
  // only the spark count may change.
  pool->ReturnPool(spark);
  EXPECT_EQ(Hidden(spark), 3);
  EXPECT_EQ(Hidden(glow), 2) << "one pool's return leaves the others";
}

TEST_F(SmartPoolTest, SpawnSkipsObjectsOtherCodeDestroyed) {
  pool->Preload(spark, 3);
  const SmartPoolEntry* e = pool->Find(spark);
  // The hidden list works as a stack: the highest index leaves first, so the expected order is a,
  // b, c.
  GameObject* a = e->inactive[2].get();  // the next one handed out
  GameObject* b = e->inactive[1].get();
  GameObject* c = e->inactive[0].get();
  // Destruction is not finished at this point, so the pool cannot rely on the object having
  // vanished; it must pass over a and give b.
  Destroy(a);  // still being destroyed this frame
  GameObject* got = pool->Spawn(spark, Vector3{0, 0, 0}, 0);
  EXPECT_EQ(got, b);
  app.Frame(1.0 / 60);  // now gone for good
  Destroy(c);
  app.Frame(1.0 / 60);
  // Only c was left in the stack and it is destroyed, so the pool falls back to building: three
  // preloaded plus one makes 4.
  GameObject* fresh = pool->Spawn(spark, Vector3{0, 0, 0}, 0);
  ASSERT_NE(fresh, nullptr);  // (it may reuse the freed object's address)
  EXPECT_EQ(built, 4) << "with every hidden one gone, a new one is made";
  EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(SmartPoolTest, ASceneLoadForgetsPoolsWhoseContainerWent) {
  // A pool kept across scenes, its containers made in the scene that is running.
  SceneManager::LoadScene("other-scene");
  // The scene change takes the fixture's own pool with it. From here on the pool member must not
  // be used; the test works with lasting instead.
  app.Frame(1.0 / 60);
  ASSERT_TRUE(SmartPool::IsNull());
  GameObject* kept = GameObject::Create("kept");
  DontDestroyOnLoad(kept);
  SmartPool* lasting = kept->AddComponent<SmartPool>();
  GameObject* moved = lasting->Spawn(spark, Vector3{0, 0, 0}, 0);
  moved->transform()->SetParent(kept->transform(), false);  // outlives its container
  lasting->Spawn(glow, Vector3{0, 0, 0}, 0);
  ASSERT_NE(lasting->Find(spark), nullptr);

  // Loading the scene that is already running still clears its objects, containers included, while
  // kept and its children survive.
  SceneManager::LoadScene("other-scene");
  app.Frame(1.0 / 60);
  EXPECT_EQ(lasting->Find(spark), nullptr) << "its container went with the scene";
  EXPECT_EQ(lasting->Find(glow), nullptr);
  EXPECT_EQ(lasting->PoolCount(), 0u);
  ASSERT_TRUE(Ref<GameObject>(moved));
  // The surviving object's link back to its pool is reset, so a later Despawn does not follow a
  // pointer to a forgotten entry.
  EXPECT_EQ(moved->GetComponent<PoolIdentify>()->pool, nullptr);
  lasting->Despawn(moved);  // only hidden: its pool is gone
  EXPECT_FALSE(moved->activeSelf());
  // The template gets a fresh pool on its next use.
  EXPECT_NE(lasting->Spawn(spark, Vector3{0, 0, 0}, 0), nullptr);
  EXPECT_NE(lasting->Find(spark), nullptr);
}

}  // namespace
