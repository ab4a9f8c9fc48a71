/*
 * Steps the application by hand to check its clock and its scene changes. The loop tests compare
 * fixed steps, scaled time and real time after a known number of frames. The scene tests register
 * small scenes under names, load them, run a frame, and look up which objects are left.
 */
#include "CoreFixture.hpp"

using namespace engine;

namespace {

struct FixedCounter : Component {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

using LoopTest = CoreFixture;

TEST_F(LoopTest, FixedStepAccumulatesAndIsCapped) {
  auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
  Frames(1);  // Start happens first; 1/60 s is not yet a 0.02 s step
  Frames(59);
  // 60 frames of 1/60 s = 1 s of game time = 50 steps (the first frame may or may not).
  EXPECT_NEAR(c->fixed, 50, 1);
  c->fixed = 0;
  // Uncapped, 2 s would be 100 steps of 0.02 s. The cap bounds the catching up, so one slow frame
  // cannot cause a longer one.
  Frames(1, 2.0);  // a 2 s hitch counts as maximumDeltaTime and at most 4 steps
  EXPECT_LE(c->fixed, Time::maxFixedStepsPerFrame);
  c->fixed = 0;
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(c->fixed, 0);
  // Real time ignores both the cap and the time scale: 60 frames make 1 s, the hitch counts as its
  // full 2 s, and the 30 paused frames add 0.5 s.
  EXPECT_NEAR(Time::realtimeSinceStartup, 1.0 + 2.0 + 0.5, 1e-6);
}

TEST_F(LoopTest, ScaledAndUnscaledDelta) {
  Time::timeScale = 0.5f;
  Frames(1, 0.04);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.02f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.04f);
}

TEST_F(LoopTest, RunStopsAfterFrameLimit) {
  Application limited(AppOptions{.headless = true, .frames = 7});
  EXPECT_EQ(limited.Run(), 0);
  EXPECT_EQ(limited.framesRun(), 7);
}

using SceneTest = CoreFixture;

TEST_F(SceneTest, LoadReplacesAllButPersistentObjects) {
  SceneManager::Register("one", [] { GameObject::Create("from-one"); });
  SceneManager::Register("two", [] { GameObject::Create("from-two"); });
  SceneManager::LoadScene("one");
  Frames(1);
  GameObject* keep = GameObject::Create("keeper");
  GameObject* child = GameObject::Create("keeper-child");
  // The child is never marked itself; it survives the load because its parent does.
  child->transform()->SetParent(keep->transform());
  DontDestroyOnLoad(keep);
  Ref<GameObject> one(GameObject::Find("from-one"));
  ASSERT_TRUE(one);
  SceneManager::LoadScene("two");
  Frames(1);
  EXPECT_FALSE(one);
  EXPECT_NE(GameObject::Find("from-two"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("keeper-child"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "two");
  // Loading a name nobody registered reports false.
  EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  struct Woke : Component {
    bool* flag;
    explicit Woke(bool* f) : flag(f) {}
    void Awake() override { *flag = true; }
  };
  // Static, so that the build steps below can use it without capturing. The assignment after it
  // clears what an earlier run of this test in the same process left behind.
  static bool woke = false;
  woke = false;
  SceneManager::Register("old", [] { GameObject::Create("old-thing"); });
  SceneManager::Register("big", std::vector<SceneManager::Step>{
                                    [] { GameObject::Create("part1"); },
                                    [] { GameObject::Create("part2")->AddComponent<Woke>(&woke); },
                                    [] { GameObject::Create("part3"); },
                                });
  SceneManager::LoadScene("old");
  Frames(1);
  auto op = SceneManager::LoadSceneAsync("big");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen.push_back(op->progress);
  }
  // One step is built a frame, and building fills the first 0.9 of the progress: one of three
  // steps gives 0.3, all three give 0.9. It then stays there until activation is allowed.
  EXPECT_NEAR(seen[0], 0.3f, 1e-5);
  EXPECT_NEAR(seen[2], 0.9f, 1e-5);
  EXPECT_NEAR(seen[4], 0.9f, 1e-5);
  EXPECT_FALSE(op->isDone);
  // The old scene still runs; the new one is built but asleep.
  EXPECT_NE(GameObject::Find("old-thing"), nullptr);
  // Objects of the waiting scene exist but cannot be found by name, and their Awake has not run.
  EXPECT_EQ(GameObject::Find("part1"), nullptr);
  EXPECT_FALSE(woke);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_TRUE(woke);
  EXPECT_EQ(GameObject::Find("old-thing"), nullptr);
  EXPECT_NE(GameObject::Find("part3"), nullptr);
}

}  // namespace
