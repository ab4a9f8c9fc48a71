/*
 * Checks two kinds of singleton component. The scene kind is found or created on demand and goes
 * with its scene; the persistent kind is found or built from a registered template, survives scene
 * loads, and answers null once its instance has been destroyed. The tests place, duplicate and
 * destroy components, step frames so that destruction completes, and compare object counts to show
 * that nothing extra was created.
 */
#include <gtest/gtest.h>

#include "FoundationFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "foundation/SingletonMono.hpp"
#include "foundation/SingletonMonoDontDestroy.hpp"

namespace {

class ScenePool : public SingletonMono<ScenePool> {
 public:
  static constexpr const char* kTypeName = "ScenePool";
  void OnEnable() override { ++enables; }
  // Tells a component that came to life from a duplicate that was turned away before OnEnable.
  int enables = 0;
};

class Keeper : public SingletonMonoDontDestroy<Keeper> {
 public:
  static constexpr const char* kTypeName = "Keeper";
  // Stays 0 unless the template sets it to 7, so it shows where an instance came from.
  int configured = 0;
};

class Plain : public engine::Component {};

class SingletonTest : public FoundationFixture {
 protected:
  void TearDown() override {
    // A template left registered could reach a later test, such as
    // PersistentWithoutTemplateIsNullAndCreatesNothing, which needs there to be none.
    engine::Resources::Unregister("Managers/Keeper");
    FoundationFixture::TearDown();
  }
  static void RegisterKeeperTemplate() {
    engine::Resources::Register("Managers/Keeper", [](engine::GameObject& root) {
      root.AddComponent<Keeper>()->configured = 7;
    });
  }
};

TEST_F(SingletonTest, SceneSingletonIsCreatedOnceAndNamedAfterItsType) {
  EXPECT_TRUE(ScenePool::IsNull());
  ScenePool* pool = ScenePool::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_FALSE(ScenePool::IsNull());
  EXPECT_EQ(pool->gameObject()->name(), "ScenePool");
  // Taken after the first Instance() call, so an unchanged count shows that the second call added
  // no object.
  size_t objects = engine::Runtime::Get().objectCount();
  EXPECT_EQ(ScenePool::Instance(), pool);
  EXPECT_EQ(engine::Runtime::Get().objectCount(), objects);
}

TEST_F(SingletonTest, SceneSingletonFindsAnExistingComponent) {
  auto* placed = engine::GameObject::Create("placed")->AddComponent<ScenePool>();
  size_t objects = engine::Runtime::Get().objectCount();
  EXPECT_EQ(ScenePool::Instance(), placed);
  EXPECT_EQ(engine::Runtime::Get().objectCount(), objects);
}

TEST_F(SingletonTest, LaterDuplicateDestroysItsOwnObject) {
  ScenePool* first = ScenePool::Instance();
  engine::GameObject* second = engine::GameObject::Create("second");
  // A second component on the duplicate's object, to show that the whole object is destroyed and
  // not just the extra ScenePool.
  second->AddComponent<Plain>();
  auto* dup = second->AddComponent<ScenePool>();
  EXPECT_EQ(dup->enables, 0);  // it never came to life
  // The raw pointer dangles once the object is destroyed; a Ref turns false instead and can still
  // be tested.
  engine::Ref<engine::GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ScenePool::Instance(), first);
  EXPECT_EQ(first->enables, 1);
}

TEST_F(SingletonTest, DestroyedSceneSingletonIsReplacedOnNextUse) {
  ScenePool* first = ScenePool::Instance();
  engine::Destroy(first->gameObject());
  Frames(1);
  EXPECT_TRUE(ScenePool::IsNull());
  // Not compared with first, because the new component may be given the old one's address.
  ScenePool* second = ScenePool::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(ScenePool::IsNull());
}

TEST_F(SingletonTest, ReplacementMadeWhileTheOldOneIsDyingTakesOver) {
  ScenePool* first = ScenePool::Instance();
  engine::Destroy(first->gameObject());
  // Added between Destroy and the frame that completes it, while the old instance still exists. It
  // must not be treated as a duplicate, or the scene would end up with neither.
  auto* replacement = engine::GameObject::Create("replacement")->AddComponent<ScenePool>();
  engine::Ref<ScenePool> ref(replacement);
  Frames(1);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ScenePool::Instance(), replacement);
}

TEST_F(SingletonTest, PersistentWithoutTemplateIsNullAndCreatesNothing) {
  size_t objects = engine::Runtime::Get().objectCount();
  // The persistent kind cannot be made from nothing: without a template it gives null, where
  // ScenePool would create an object.
  EXPECT_EQ(Keeper::Instance(), nullptr);
  EXPECT_EQ(engine::Runtime::Get().objectCount(), objects);
  EXPECT_TRUE(Keeper::IsNull());
}

TEST_F(SingletonTest, TemplateWithoutTheComponentLeavesNoObject) {
  engine::Resources::Register("Managers/Keeper",
                              [](engine::GameObject& root) { root.AddComponent<Plain>(); });
  size_t objects = engine::Runtime::Get().objectCount();
  EXPECT_EQ(Keeper::Instance(), nullptr);
  // No frame is stepped before this count, so the object built from the unsuitable template must
  // be gone by the time Instance() returns.
  EXPECT_EQ(engine::Runtime::Get().objectCount(), objects);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SingletonTest, PersistentBuiltFromTemplateSurvivesSceneLoads) {
  RegisterKeeperTemplate();
  engine::SceneManager::Register("next", [] { engine::GameObject::Create("scenery"); });
  // An ordinary object as a contrast: the load must destroy it while the keeper stays.
  engine::Ref<engine::GameObject> sceneObject(engine::GameObject::Create("old scenery"));
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->configured, 7);
  EXPECT_EQ(keeper->gameObject()->name(), "(singleton) Keeper");
  EXPECT_EQ(keeper->GetClassName(), "Keeper");

  engine::Ref<Keeper> ref(keeper);
  engine::SceneManager::LoadScene("next");
  Frames(2);
  EXPECT_FALSE(sceneObject);
  ASSERT_TRUE(ref);
  EXPECT_EQ(Keeper::Instance(), keeper);
  EXPECT_EQ(engine::GameObject::Find("(singleton) Keeper"), keeper->gameObject());
}

TEST_F(SingletonTest, DestroyedPersistentAnswersNullUntilReset) {
  RegisterKeeperTemplate();
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  engine::Destroy(keeper->gameObject());
  Frames(1);
  // Destroying the current instance raises the quit flag. From then on Instance() gives null even
  // though the template is still registered, so nothing is rebuilt during shutdown.
  EXPECT_TRUE(Keeper::IsQuitting());
  size_t objects = engine::Runtime::Get().objectCount();
  EXPECT_EQ(Keeper::Instance(), nullptr);
  EXPECT_EQ(engine::Runtime::Get().objectCount(), objects);

  SingletonQuitFlags::ResetAllForTests();
  EXPECT_NE(Keeper::Instance(), nullptr);
}

TEST_F(SingletonTest, StrayPersistentCopyGoingAwayKeepsTheInstance) {
  RegisterKeeperTemplate();
  Keeper* keeper = Keeper::Instance();
  auto* stray = engine::GameObject::Create("stray")->AddComponent<Keeper>();
  engine::Destroy(stray->gameObject());
  Frames(1);
  // Only the loss of the current instance may raise the flag; this copy never was the instance.
  EXPECT_FALSE(Keeper::IsQuitting());
  EXPECT_EQ(Keeper::Instance(), keeper);
}

TEST_F(SingletonTest, PersistentCopyGoneBeforeTheFirstAskLeavesTheTypeUsable) {
  RegisterKeeperTemplate();
  // No instance has been asked for yet, so this copy's end must not count as the end of the
  // singleton.
  auto* early = engine::GameObject::Create("early")->AddComponent<Keeper>();
  engine::Destroy(early->gameObject());
  Frames(1);
  EXPECT_FALSE(Keeper::IsQuitting());
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->configured, 7);  // built from the template, not the copy that went
}

TEST_F(SingletonTest, PersistentFoundInSceneIsUsedAsIs) {
  RegisterKeeperTemplate();
  auto* placed = engine::GameObject::Create("placed")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), placed);
  EXPECT_EQ(placed->gameObject()->name(), "placed");
  // Still 0 although a template is registered: a component already in the scene is taken before
  // the template is tried, and it keeps its object's name.
  EXPECT_EQ(placed->configured, 0);
}

}  // namespace
