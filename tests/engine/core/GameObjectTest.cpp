/*
 * Pins down how objects and components live: hook order, activation through parents, destruction
 * at the end of a frame, look-ups, transform arithmetic and building from templates. A probe
 * component writes its hooks to a log in the fixture, and the tests step frames by hand and
 * compare the log or the object state after each step. Frames last 1/60 s unless told otherwise,
 * which is what the timed cases count on.
 */
#include <cmath>

#include "CoreFixture.hpp"
#include "engine/core/Resources.hpp"

using namespace engine;

namespace {

// Records every hook with the object's name so tests can check order.
struct Probe : Component {
  // Not owned. It has to outlive the component, since OnDestroy still writes to it, possibly as
  // late as the fixture's TearDown; hence the tests pass the fixture's log and not a local one.
  std::vector<std::string>* log;
  explicit Probe(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back(gameObject()->name() + ":Awake"); }
  void OnEnable() override { log->push_back(gameObject()->name() + ":OnEnable"); }
  void Start() override { log->push_back(gameObject()->name() + ":Start"); }
  void Update() override { log->push_back(gameObject()->name() + ":Update"); }
  void LateUpdate() override { log->push_back(gameObject()->name() + ":LateUpdate"); }
  void OnDisable() override { log->push_back(gameObject()->name() + ":OnDisable"); }
  void OnDestroy() override { log->push_back(gameObject()->name() + ":OnDestroy"); }
};

using GameObjectTest = CoreFixture;

TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossFrames) {
  auto& log = log_;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Probe>(&log);
  // Awake and OnEnable run inside AddComponent on an active object, before any frame; Start waits
  // for the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                           "a:LateUpdate"}));
  log.clear();
  a->SetActive(false);
  Frames(1);
  a->SetActive(true);
  Destroy(a);
  // Destruction is marked at once but carried out later, so the pointer may still be read here,
  // before the next frame runs.
  EXPECT_TRUE(a->IsDestroying());
  Frames(1);
  // Start is not repeated, and a destroyed object gets no Update in its last frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:OnDisable",
                                           "a:OnDestroy"}));
}

TEST_F(GameObjectTest, InactiveObjectWakesOnFirstActivation) {
  auto& log = log_;
  GameObject* parent = GameObject::Create("p");
  // The parent is switched off before the child joins it, so the child is active in itself but not
  // in the hierarchy when the probe is added, and its Awake is held back.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>(&log);
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  Frames(1);
  EXPECT_EQ(log.at(2), "c:Start");
}

TEST_F(GameObjectTest, DisabledComponentGetsNoUpdate) {
  auto& log = log_;
  auto* p = GameObject::Create("a")->AddComponent<Probe>(&log);
  // Disabled before its first frame, the component gets no Start either, as the log shows.
  p->set_enabled(false);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable"}));
}

TEST_F(GameObjectTest, RefReadsNullOnlyAfterTheFrameEnds) {
  GameObject* a = GameObject::Create("a");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(a->transform());
  Ref<GameObject> ra(a), rc(child);
  Ref<Transform> rt(child->transform());
  Destroy(a);
  EXPECT_TRUE(ra);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);  // children go with their parent
  EXPECT_FALSE(rt);
  EXPECT_EQ(Runtime::Get().objectCount(), 0u);
}

TEST_F(GameObjectTest, DestroyDuringUpdateOfAnotherIsSafe) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override {
      Destroy(victim);
      // The killer goes in the same Update, so it never runs again with a victim pointer that has
      // gone stale.
      Destroy(gameObject());
    }
  };
  auto& log = log_;
  GameObject* victim = GameObject::Create("v");
  victim->AddComponent<Probe>(&log);
  GameObject::Create("k")->AddComponent<Killer>()->victim = victim;
  Frames(3);
  EXPECT_EQ(Runtime::Get().objectCount(), 0u);
  EXPECT_EQ(log.back(), "v:OnDestroy");
}

TEST_F(GameObjectTest, DelayedDestroyWaitsInGameTime) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> r(a);
  // Half a second is 30 frames. The first 20 fall short, the 60 at time scale 0 add nothing, and
  // 15 more make 35 frames, or 0.58 s.
  Destroy(a, 0.5f);
  Frames(20);  // 0.33 s
  EXPECT_TRUE(r);
  Time::timeScale = 0;
  Frames(60);
  EXPECT_TRUE(r);
  Time::timeScale = 1;
  Frames(15);
  EXPECT_FALSE(r);
}

TEST_F(GameObjectTest, FindObjectOfTypeSkipsInactive) {
  struct Marker : Component {};
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Marker>();
  // An inactive object is hidden from the plain search and found when the argument is true.
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
  a->SetActive(true);
  EXPECT_EQ(FindObjectOfType<Marker>(), a->GetComponent<Marker>());
  a->set_tag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(GameObject::Find("a"), a);
}

TEST_F(GameObjectTest, TransformHierarchyComposesAndKeepsWorldPose) {
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c")->transform();
  p->SetPosition({2, 1, 0});
  p->SetLocalRotation(90);
  p->SetLocalScale({2, 2, 1});
  // With false the child keeps its local values instead of its world pose, so the parent's pose
  // applies in full.
  c->SetParent(p, false);
  c->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2),
  // and moves by (2, 1) to (2, 3).
  Vector3 w = c->position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  EXPECT_NEAR(c->rotation(), 90, 1e-5);
  // Reparenting with worldPositionStays keeps the world pose.
  Transform* q = GameObject::Create("q")->transform();
  q->SetPosition({-5, 4, 0});
  q->SetLocalRotation(-30);
  c->SetParent(q);
  EXPECT_NEAR(c->position().x, 2, 1e-4);
  EXPECT_NEAR(c->position().y, 3, 1e-4);
  EXPECT_NEAR(c->rotation(), 90, 1e-4);
  Vector3 back = c->InverseTransformPoint(c->TransformPoint({0.5f, -0.25f, 0}));
  EXPECT_NEAR(back.x, 0.5, 1e-4);
  EXPECT_NEAR(back.y, -0.25, 1e-4);
  EXPECT_EQ(q->Find("c"), c);
}

TEST_F(GameObjectTest, FlippedParentMirrorsChildRotation) {
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c")->transform();
  c->SetParent(p, false);
  p->SetLocalScale({-1, 1, 1});
  c->SetLocalRotation(30);
  // A mirror along x reverses the sense of turning, so 30 local reads as -30 in the world, and
  // asking for 10 in the world has to store -10.
  EXPECT_NEAR(c->rotation(), -30, 1e-5);
  c->SetRotation(10);
  EXPECT_NEAR(c->localRotation(), -10, 1e-5);
}

TEST_F(GameObjectTest, ParentingCannotMakeACycle) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  b->SetParent(a);
  // The second call would put an object under its own child. It is refused without changing either
  // link, so the first one stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(GameObjectTest, TemplateFieldsAreSetBeforeAwake) {
  struct Configured : Component {
    int speed = 0;
    // The start value -1 tells an Awake that never ran from one that ran too early, which would
    // leave 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
  Resources::Register("Test/Runner", [](GameObject& go) {
    // The speed is set after AddComponent returns. On a plain active object Awake would already
    // have run by then; instantiating from a template holds it back until this function is done.
    go.AddComponent<Configured>()->speed = 7;
    GameObject* child = GameObject::Create("Bow");
    child->transform()->SetParent(go.transform(), false);
  });
  const Template* t = Resources::Load("Test/Runner");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Resources::Load("Test/Missing"), nullptr);
  GameObject* a = Instantiate(t, Vector3{3, 4, 0}, 0);
  GameObject* b = Instantiate(t);
  EXPECT_NE(a, b);
  // The object takes the last part of the template's path as its name.
  EXPECT_EQ(a->name(), "Runner");
  EXPECT_EQ(a->GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_EQ(a->transform()->position(), (Vector3{3, 4, 0}));
  EXPECT_NE(a->transform()->Find("Bow"), nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  Resources::Unregister("Test/Runner");
}

}  // namespace
