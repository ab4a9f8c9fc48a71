#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "HeapCount.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using namespace engine;

namespace {

// Counts the contact callbacks an object receives and can act inside them.
struct Recorder : Component {
  int collisions = 0, triggerEnters = 0, triggerExits = 0;
  Vector2 lastNormal, lastRelativeVelocity, lastPoint;
  GameObject* lastOther = nullptr;
  std::function<void(Recorder&, const Collision2D&)> onCollision;
  std::function<void(Recorder&, Collider2D*)> onTrigger;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisions;
    lastNormal = c.normal();
    lastRelativeVelocity = c.relativeVelocity;
    lastPoint = c.contactCount > 0 ? c.GetContact(0).point : Vector2{};
    lastOther = c.gameObject;
    if (onCollision) onCollision(*this, c);
  }
  void OnTriggerEnter2D(Collider2D* other) override {
    ++triggerEnters;
    lastOther = other->gameObject();
    if (onTrigger) onTrigger(*this, other);
  }
  void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Clear();
    Time::Reset();
    Physics2D::ResetSettings();
    app.AddSubsystem(&physics);
  }
  void TearDown() override {
    Runtime::Get().Clear();
    Time::Reset();
    Physics2D::ResetSettings();
  }
  // One frame holding exactly one fixed step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) app.Frame(Time::fixedDeltaTime);
  }
  GameObject* Ground(Vector2 at = {0, 0}, Vector2 size = {20, 1}) {
    GameObject* g = GameObject::Create("ground");
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider2D>(size);
    return g;
  }
  GameObject* Ball(Vector2 at, float radius = 0.25f) {
    GameObject* b = GameObject::Create("ball");
    b->transform()->SetPosition(at);
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<CircleCollider2D>(radius);
    return b;
  }

  static AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
  }
  Application app{Headless()};
  PhysicsSystem physics;
};

TEST_F(PhysicsTest, CollisionEnterFiresOncePerContactStartOnBothSides) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* ball = Ball({0, 2});
  auto* ballRec = ball->AddComponent<Recorder>();

  Step(150);  // falls, lands, rests
  EXPECT_EQ(ballRec->collisions, 1);
  EXPECT_EQ(groundRec->collisions, 1);
  EXPECT_EQ(ballRec->lastOther, ground);
  EXPECT_EQ(groundRec->lastOther, ball);
  // Each side sees the normal pointing at itself and its own velocity relative to the other.
  EXPECT_NEAR(ballRec->lastNormal.y, 1, 1e-3);
  EXPECT_NEAR(groundRec->lastNormal.y, -1, 1e-3);
  EXPECT_LT(ballRec->lastRelativeVelocity.y, -3);
  EXPECT_NEAR(groundRec->lastRelativeVelocity.y, -ballRec->lastRelativeVelocity.y, 1e-4);
  EXPECT_NEAR(ballRec->lastPoint.y, 0.5f, 0.05f);
  EXPECT_NEAR(ball->transform()->position().y, 0.75f, 0.02f);

  // Lifted from outside and dropped again: a new contact, a new callback.
  ball->transform()->SetPosition({0, 2});
  Step(150);
  EXPECT_EQ(ballRec->collisions, 2);
  EXPECT_EQ(groundRec->collisions, 2);
}

TEST_F(PhysicsTest, TriggerEnterAndExitFireOnceWhilePassingThrough) {
  GameObject* zone = GameObject::Create("zone");
  zone->transform()->SetPosition({0, 0});
  zone->AddComponent<BoxCollider2D>(Vector2{4, 1})->set_isTrigger(true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  GameObject* ball = Ball({0, 2});
  auto* ballRec = ball->AddComponent<Recorder>();

  Step(30);  // overlapping the zone now
  EXPECT_EQ(ballRec->triggerEnters, 1);
  EXPECT_EQ(ballRec->triggerExits, 0);
  Step(30);
  EXPECT_LT(ball->transform()->position().y, -1);  // a trigger does not stop it
  EXPECT_EQ(ballRec->triggerEnters, 1);
  EXPECT_EQ(ballRec->triggerExits, 1);
  EXPECT_EQ(zoneRec->triggerEnters, 1);
  EXPECT_EQ(zoneRec->triggerExits, 1);
  EXPECT_EQ(ballRec->collisions, 0);
}

// A body of two child colliders lands flat, so both begin touching in the same step.
// Callbacks reach the object holding the body for each collider.
struct TwoFeet {
  GameObject* root;
  Recorder* rec;
};
TwoFeet MakeTwoFeet() {
  GameObject* root = GameObject::Create("walker");
  root->transform()->SetPosition({0, 2});
  root->AddComponent<Rigidbody2D>()->set_freezeRotation(true);
  for (float x : {-0.5f, 0.5f}) {
    GameObject* foot = GameObject::Create("foot");
    foot->transform()->SetParent(root->transform(), false);
    foot->transform()->SetLocalPosition({x, 0});
    foot->AddComponent<BoxCollider2D>(Vector2{0.4f, 0.2f});
  }
  return {root, root->AddComponent<Recorder>()};
}

TEST_F(PhysicsTest, ChildCollidersReportToTheBodyHolder) {
  Ground();
  TwoFeet w = MakeTwoFeet();
  Step(100);
  EXPECT_EQ(w.rec->collisions, 2);
  EXPECT_NEAR(w.root->transform()->position().y, 0.6f, 0.03f);
}

struct CallbackAction {
  const char* name;
  std::function<void(Recorder&)> act;
  bool stillRests;  // the body stays on the ground afterwards
  int collisions;   // callbacks the body holder gets in all
};

void PrintTo(const CallbackAction& a, std::ostream* os) {
  *os << a.name;
}

class PhysicsCallbackTest : public PhysicsTest,
                            public ::testing::WithParamInterface<CallbackAction> {};

TEST_P(PhysicsCallbackTest, CallbackMayChangeTheWorldSafely) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>();
  TwoFeet w = MakeTwoFeet();
  Ref<GameObject> root(w.root);
  // Counted here: an action may destroy the recorder with its object.
  int seen = 0;
  w.rec->onCollision = [&](Recorder& r, const Collision2D&) {
    ++seen;
    GetParam().act(r);
  };

  Step(100);
  // Once a callback took a collider out, the second foot's contact of the same step is
  // not reported any more, and nothing later either. A body made static still had both
  // feet land, but touches nothing afterwards.
  EXPECT_EQ(seen, GetParam().collisions);
  // The ground hears of the same contacts, not of one with a foot already taken out.
  EXPECT_EQ(groundRec->collisions, GetParam().collisions);
  if (!root) return;
  if (GetParam().stillRests) {
    EXPECT_NEAR(root->transform()->position().y, 0.6f, 0.05f);
  } else {
    EXPECT_LT(root->transform()->position().y, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PhysicsCallbackTest,
    ::testing::Values(
        CallbackAction{"DestroyObject", [](Recorder& r) { Destroy(r.gameObject()); }, true, 1},
        CallbackAction{"DisableColliders",
                       [](Recorder& r) {
                         for (auto* c : r.gameObject()->GetComponentsInChildren<Collider2D>())
                           c->set_enabled(false);
                       },
                       false, 1},
        CallbackAction{"MakeStatic",
                       [](Recorder& r) {
                         r.GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
                       },
                       true, 2},
        CallbackAction{"Deactivate", [](Recorder& r) { r.gameObject()->SetActive(false); }, true,
                       1},
        CallbackAction{"DestroyBody",
                       [](Recorder& r) {
                         Destroy(r.GetComponent<Rigidbody2D>());
                         for (auto* c : r.gameObject()->GetComponentsInChildren<Collider2D>())
                           Destroy(c);
                       },
                       true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AnimatedChildColliderKeepsItsContact) {
  GameObject* zone = GameObject::Create("zone");
  zone->AddComponent<BoxCollider2D>(Vector2{2, 2})->set_isTrigger(true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({-0.5f, 0});
  body->AddComponent<Rigidbody2D>()->set_gravityScale(0);
  GameObject* hand = GameObject::Create("hand");
  hand->transform()->SetParent(body->transform(), false);
  auto* shape = hand->AddComponent<CircleCollider2D>(0.2f);

  // Swaying inside the zone, as an animation would move it: still one contact.
  for (int i = 0; i < 30; ++i) {
    hand->transform()->SetLocalPosition({0.4f * std::sin(i * 0.3f), 0.1f * (i % 3)});
    hand->transform()->SetLocalScale({1 + 0.1f * (i % 2), 1, 1});
    Step();
  }
  EXPECT_EQ(zoneRec->triggerEnters, 1);
  EXPECT_EQ(zoneRec->triggerExits, 0);
  // The moved shape really is where the transform says.
  hand->transform()->SetLocalPosition({-3, 0});
  Step();
  EXPECT_EQ(zoneRec->triggerExits, 1);
  EXPECT_TRUE(shape->OverlapPoint({-3.5f, 0}));
  EXPECT_FALSE(shape->OverlapPoint({-0.5f, 0}));
}

TEST_F(PhysicsTest, DestroyedObjectIsFreedAndTheGroundKeepsWorking) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* ball = Ball({0, 2});
  Ref<GameObject> ref(ball);
  ball->AddComponent<Recorder>()->onCollision = [](Recorder& r, const Collision2D&) {
    Destroy(r.gameObject());
  };
  // A new body made inside a callback falls and lands like any other.
  GameObject* second = nullptr;
  groundRec->onCollision = [&](Recorder&, const Collision2D&) {
    if (!second) second = Ball({3, 2});
  };
  Step(200);
  EXPECT_FALSE(ref);
  EXPECT_EQ(groundRec->collisions, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(second->transform()->position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsTest, BodyReparentedInCallbackKeepsWorldPoseAndFollowsItsParent) {
  // Target turned and scaled, so a naive local copy would move the ball.
  GameObject* target = Ground({1, 0}, {20, 1});
  target->transform()->SetRotation(0);
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({5, -3});
  holder->transform()->SetRotation(30);
  holder->transform()->SetLocalScale({2, 0.5f, 1});

  GameObject* ball = Ball({0.3f, 2});
  Vector2 atHit;
  ball->AddComponent<Recorder>()->onCollision = [&](Recorder& r, const Collision2D&) {
    atHit = r.transform()->position();
    r.GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    r.transform()->SetParent(holder->transform(), true);
  };
  Step(120);
  ASSERT_EQ(ball->transform()->parent(), holder->transform());
  EXPECT_NEAR(ball->transform()->position().x, atHit.x, 1e-4);
  EXPECT_NEAR(ball->transform()->position().y, atHit.y, 1e-4);

  holder->transform()->Translate({0, 4});
  Step();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(ball->transform()->position().y, atHit.y + 4, 1e-4);
  EXPECT_NEAR(rb->position().y, atHit.y + 4, 1e-4);
}

struct LayerCase {
  int ballLayer, groundLayer, ignoreA, ignoreB;
  bool fallsThrough;
};

class PhysicsLayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerTest, IgnoredLayersDoNotTouch) {
  const LayerCase& c = GetParam();
  Physics2D::IgnoreLayerCollision(c.ignoreA, c.ignoreB, true);
  GameObject* ground = Ground();
  ground->set_layer(c.groundLayer);
  GameObject* ball = Ball({0, 2});
  ball->set_layer(c.ballLayer);
  auto* rec = ball->AddComponent<Recorder>();
  Step(100);
  EXPECT_EQ(rec->collisions, c.fallsThrough ? 0 : 1);
  EXPECT_EQ(ball->transform()->position().y < 0, c.fallsThrough);
}

INSTANTIATE_TEST_SUITE_P(Matrix, PhysicsLayerTest,
                         ::testing::Values(LayerCase{8, 9, 8, 9, true},   //
                                           LayerCase{8, 9, 9, 8, true},   // symmetric
                                           LayerCase{8, 8, 8, 8, true},   // own layer
                                           LayerCase{8, 9, 8, 10, false}  // other pair
                                           ));

TEST_F(PhysicsTest, LayerChangedAtRuntimeIsFilteredAgain) {
  Physics2D::IgnoreLayerCollision(3, 0, true);
  Ground();
  GameObject* ball = Ball({0, 2});
  Step(100);
  ASSERT_NEAR(ball->transform()->position().y, 0.75f, 0.02f);
  ball->set_layer(3);
  Step(60);
  EXPECT_LT(ball->transform()->position().y, 0);
}

struct ForceCase {
  float mass;
  Vector2 force;
  ForceMode2D mode;
};

class PhysicsForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceTest, OneStepChangesVelocityByImpulseOverMass) {
  const ForceCase& c = GetParam();
  GameObject* b = Ball({0, 0});
  auto* rb = b->GetComponent<Rigidbody2D>();
  rb->set_gravityScale(0);
  rb->set_mass(c.mass);
  Step();  // settle the mass from the collider
  rb->AddForce(c.force, c.mode);
  Step();
  float dt = Time::fixedDeltaTime;
  Vector2 impulse = c.mode == ForceMode2D::Force ? c.force * dt : c.force;
  EXPECT_NEAR(rb->velocity().x, impulse.x / c.mass, 1e-5);
  EXPECT_NEAR(rb->velocity().y, impulse.y / c.mass, 1e-5);
  Step();  // a force lasts one step only
  EXPECT_NEAR(rb->velocity().x, impulse.x / c.mass, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsForceTest,
                         ::testing::Values(ForceCase{1, {10, 0}, ForceMode2D::Force},
                                           ForceCase{2.5f, {-30, 50}, ForceMode2D::Force},
                                           ForceCase{4, {2, -8}, ForceMode2D::Impulse}));

TEST_F(PhysicsTest, TorqueOverOneStepSpinsByTorqueTimesStepOverInertia) {
  GameObject* b = GameObject::Create("plank");
  auto* rb = b->AddComponent<Rigidbody2D>();
  b->AddComponent<BoxCollider2D>(Vector2{2, 0.5f});
  rb->set_gravityScale(0);
  rb->set_angularDrag(0);
  rb->set_mass(3);
  Step();
  float inertia = rb->inertia();
  EXPECT_NEAR(inertia, 3 * (4 + 0.25f) / 12, 0.02f);  // the chosen mass, not the area
  rb->AddTorque(6);
  Step();
  EXPECT_NEAR(rb->angularVelocity() * Mathf::Deg2Rad, 6 * Time::fixedDeltaTime / inertia, 1e-4);
}

TEST_F(PhysicsTest, GravityIsSettable) {
  Physics2D::gravity = {0, 0};
  GameObject* b = Ball({0, 5});
  Step(30);
  EXPECT_NEAR(b->transform()->position().y, 5, 1e-5);
  Physics2D::gravity = {2, 0};
  Step(50);
  EXPECT_GT(b->transform()->position().x, 0.5f);
}

struct HingeCase {
  bool useLimits;
  bool jointEnabled;
};

class PhysicsHingeTest : public PhysicsTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(PhysicsHingeTest, LimitsHoldTheSwing) {
  const HingeCase& c = GetParam();
  // A bar pinned to the world at its left end, starting horizontal.
  GameObject* bar = GameObject::Create("bar");
  bar->transform()->SetPosition({1, 0});
  auto* rb = bar->AddComponent<Rigidbody2D>();
  bar->AddComponent<BoxCollider2D>(Vector2{2, 0.2f});
  auto* hinge = bar->AddComponent<HingeJoint2D>();
  hinge->set_anchor({-1, 0});
  hinge->set_useLimits(c.useLimits);
  hinge->set_limits({-30, 20});
  hinge->set_enabled(c.jointEnabled);

  float lowest = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    lowest = std::min(lowest, bar->transform()->rotation());
    if (c.jointEnabled) {
      // The pinned end stays where it was.
      Vector3 end = bar->transform()->TransformPoint({-1, 0, 0});
      EXPECT_NEAR(end.x, 0, 0.03f);
      EXPECT_NEAR(end.y, 0, 0.03f);
    }
  }
  if (!c.jointEnabled) {
    EXPECT_LT(rb->position().y, -5);  // free fall
  } else if (c.useLimits) {
    EXPECT_GT(lowest, -31.5f);
    EXPECT_LT(lowest, -28);  // it does reach the limit
    EXPECT_NEAR(hinge->jointAngle(), bar->transform()->rotation(), 0.01f);
  } else {
    EXPECT_LT(lowest, -80);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsHingeTest,
                         ::testing::Values(HingeCase{true, true}, HingeCase{false, true},
                                           HingeCase{true, false}));

TEST_F(PhysicsTest, HingeBetweenTwoBodiesComesBackWhenReenabled) {
  GameObject* a = GameObject::Create("upper");
  auto* ra = a->AddComponent<Rigidbody2D>();
  ra->set_bodyType(RigidbodyType2D::Static);
  a->AddComponent<BoxCollider2D>(Vector2{0.2f, 0.2f});
  GameObject* b = GameObject::Create("lower");
  b->transform()->SetPosition({0, -1});
  b->AddComponent<Rigidbody2D>();
  b->AddComponent<BoxCollider2D>(Vector2{0.2f, 2});
  auto* hinge = b->AddComponent<HingeJoint2D>();
  hinge->set_connectedBody(ra);
  hinge->set_anchor({0, 1});
  Step(30);
  EXPECT_TRUE(hinge->IsConnected());
  EXPECT_NEAR(b->transform()->position().y, -1, 0.02f);
  hinge->set_enabled(false);
  Step(10);
  EXPECT_FALSE(hinge->IsConnected());
  EXPECT_LT(b->transform()->position().y, -1.1f);
  // Destroying the connected body removes the joint instead of leaving it dangling.
  hinge->set_enabled(true);
  Step();
  EXPECT_TRUE(hinge->IsConnected());
  // Its own body switched off, then on: the hinge waits without a joint, and joins again.
  auto* rb = b->GetComponent<Rigidbody2D>();
  rb->set_enabled(false);
  Step(3);
  EXPECT_FALSE(hinge->IsConnected());
  rb->set_enabled(true);
  Step();
  EXPECT_TRUE(hinge->IsConnected());
  DestroyImmediate(a);
  Step(5);
  EXPECT_FALSE(hinge->IsConnected());
}

// A step that leaves a body with NaN motion (a posed limb the solver can no longer hold) must
// not spread it into the objects, their shapes or the next steps: the body is put back where
// its object was, at rest, and the simulation goes on.
TEST_F(PhysicsTest, ABodyWithNoFiniteMotionIsPutBackAndTheWorldGoesOn) {
  for (bool viaJoint : {false, true}) {
    SCOPED_TRACE(viaJoint);
    Runtime::Get().Clear();
    GameObject* shoulder = GameObject::Create("shoulder");
    shoulder->transform()->SetPosition({0, 2});
    auto* rs = shoulder->AddComponent<Rigidbody2D>();
    rs->set_bodyType(RigidbodyType2D::Static);
    shoulder->AddComponent<BoxCollider2D>(Vector2{0.2f, 0.2f});
    GameObject* arm = GameObject::Create("arm");
    arm->transform()->SetPosition({0, 1});
    auto* ra = arm->AddComponent<Rigidbody2D>();
    arm->AddComponent<BoxCollider2D>(Vector2{0.2f, 2});
    GameObject* hand = GameObject::Create("hand");
    hand->transform()->SetParent(arm->transform(), false);
    hand->transform()->SetLocalPosition({0, -1});
    hand->AddComponent<CircleCollider2D>(0.15f);
    if (viaJoint) {
      auto* hinge = arm->AddComponent<HingeJoint2D>();
      hinge->set_connectedBody(rs);
      hinge->set_anchor({0, 1});
    }
    Ball({0.4f, -1.5f});
    Ground({0, -3});
    Step(5);
    const Vector3 was = arm->transform()->position();
    ra->set_velocity({std::nanf(""), 0});
    Step();
    Vector3 at = arm->transform()->position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_TRUE(std::isfinite(arm->transform()->rotation()));
    EXPECT_NEAR(at.x, was.x, 0.05f);
    EXPECT_NEAR(at.y, was.y, 0.05f);
    EXPECT_TRUE(std::isfinite(ra->velocity().x));
    // The world goes on: the free arm falls, the pinned one hangs from the shoulder.
    Step(30);
    at = arm->transform()->position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    if (viaJoint) {
      EXPECT_NEAR(at.y, 1, 0.1f);
    } else {
      EXPECT_LT(at.y, was.y - 0.5f);
    }
    Vector3 h = hand->transform()->position();
    EXPECT_TRUE(std::isfinite(h.x) && std::isfinite(h.y));
    EXPECT_NEAR(shoulder->transform()->position().y, 2, 1e-4f);
  }
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheSimulation) {
  GameObject* ground = Ground();
  GameObject* ball = Ball({0, 2});
  Step(100);
  ASSERT_NEAR(ball->transform()->position().y, 0.75f, 0.02f);
  ground->SetActive(false);
  Step(30);
  EXPECT_LT(ball->transform()->position().y, 0);

  // A parked body keeps still, and comes back at rest where it was put.
  ball->SetActive(false);
  Vector3 parked = ball->transform()->position();
  Step(30);
  EXPECT_EQ(ball->transform()->position(), parked);
  ball->transform()->SetPosition({0, 5});
  ball->SetActive(true);
  ground->SetActive(true);
  Step();
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * Time::fixedDeltaTime, 1e-3);
  EXPECT_NEAR(ball->transform()->position().y, 5, 0.01f);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndStops) {
  GameObject* k = GameObject::Create("platform");
  auto* rb = k->AddComponent<Rigidbody2D>();
  rb->set_bodyType(RigidbodyType2D::Kinematic);
  k->AddComponent<BoxCollider2D>();
  rb->MovePosition({0.8f, 0.4f});
  rb->MoveRotation(45);
  Step();
  EXPECT_NEAR(k->transform()->position().x, 0.8f, 1e-4);
  EXPECT_NEAR(k->transform()->position().y, 0.4f, 1e-4);
  EXPECT_NEAR(k->transform()->rotation(), 45, 1e-3);
  Step(5);
  EXPECT_NEAR(k->transform()->position().x, 0.8f, 1e-4);
  EXPECT_EQ(rb->velocity(), Vector2{});
}

TEST_F(PhysicsTest, QueriesSeeShapesWhereTheTransformsAre) {
  GameObject* g = Ground({0, 0}, {4, 1});
  g->set_layer(5);
  g->transform()->SetLocalScale({2, 1, 1});  // 8 wide now
  RaycastHit2D hit = Physics2D::Raycast({3.5f, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), g);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4);
  EXPECT_FALSE(Physics2D::Raycast({3.5f, 5}, {0, -1}, 100, ~(1u << 5)));
  EXPECT_FALSE(Physics2D::Raycast({3.5f, 5}, {0, -1}, 4.0f));
  EXPECT_FALSE(Physics2D::Raycast({4.5f, 5}, {0, -1}));

  // A concave L shape: the notch is empty, the arms are solid.
  GameObject* l = GameObject::Create("L");
  l->transform()->SetPosition({10, 0});
  l->AddComponent<PolygonCollider2D>(
      std::vector<Vector2>{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
  EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0.25f}), l->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({10.25f, 1.5f}), l->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 1.5f}), nullptr);
}

// Queries skip the sync while nothing changed; every kind of change between two queries
// must still show in the second.
TEST_F(PhysicsTest, QueriesBetweenChangesSeeEachChange) {
  GameObject* box = Ground({0, 0}, {2, 1});
  auto* collider = box->GetComponent<BoxCollider2D>();
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({20, 0});
  auto hits = [] { return static_cast<bool>(Physics2D::Raycast({0, 5}, {0, -1})); };
  ASSERT_TRUE(hits());
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool hitsAfter;
  };
  const Change changes[] = {
      {"moved away",
       [&] {
         box->transform()->SetPosition({5, 0});
       },
       false},
      {"moved back",
       [&] {
         box->transform()->SetPosition({0, 0});
       },
       true},
      {"collider switched off", [&] { collider->set_enabled(false); }, false},
      {"collider on again", [&] { collider->set_enabled(true); }, true},
      {"object switched off", [&] { box->SetActive(false); }, false},
      {"object on again", [&] { box->SetActive(true); }, true},
      {"put under a parent far away",
       [&] { box->transform()->SetParent(holder->transform(), false); }, false},
      {"taken out again", [&] { box->transform()->SetParent(nullptr, false); }, true},
      {"made smaller",
       [&] {
         collider->set_size({0.1f, 0.1f});
         collider->set_offset({3, 0});
       },
       false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    EXPECT_EQ(hits(), c.hitsAfter);
    EXPECT_EQ(hits(), c.hitsAfter);  // the skipped sync gives the same answer
  }
}

}  // namespace

// A shape or pose that is not a number (a scale tweened to 0/0, an object scaled to nothing,
// a position of infinity) must never reach the simulation: Box2D aborts the game on it. The
// collider stays out while it is bad, the world goes on, and it comes back once it is finite.
TEST_F(PhysicsTest, NonFiniteOrDegenerateShapesAndPosesStayOutAndTheWorldGoesOn) {
  const float nan = std::nanf(""), inf = INFINITY;
  enum class Kind { Circle, Box, Polygon };
  enum class Holder { Static, Body, ChildOfBody, Arrow };
  struct Bad {
    const char* name;
    std::function<void(Transform*)> apply;
  };
  const std::vector<Bad> bads = {
      {"scale 0",
       [](Transform* t) {
         t->SetLocalScale({0, 0, 1});
       }},
      {"scale 0 on x",
       [](Transform* t) {
         t->SetLocalScale({0, 1, 1});
       }},
      {"scale NaN",
       [=](Transform* t) {
         t->SetLocalScale({nan, nan, 1});
       }},
      {"scale NaN on y",
       [=](Transform* t) {
         t->SetLocalScale({1, nan, 1});
       }},
      {"scale inf",
       [=](Transform* t) {
         t->SetLocalScale({inf, inf, 1});
       }},
      {"scale -inf, 1",
       [=](Transform* t) {
         t->SetLocalScale({-inf, 1, 1});
       }},
      {"position NaN",
       [=](Transform* t) {
         t->SetPosition({nan, 0});
       }},
      {"position inf",
       [=](Transform* t) {
         t->SetPosition({inf, -inf});
       }},
      {"rotation NaN", [=](Transform* t) { t->SetRotation(nan); }},
      {"rotation inf", [=](Transform* t) { t->SetRotation(inf); }},
  };
  auto addShape = [](GameObject* go, Kind k, float size) {
    switch (k) {
      case Kind::Circle:
        go->AddComponent<CircleCollider2D>(size);
        break;
      case Kind::Box:
        go->AddComponent<BoxCollider2D>(Vector2{2 * size, 2 * size});
        break;
      case Kind::Polygon:
        go->AddComponent<PolygonCollider2D>(
            std::vector<Vector2>{{-size, -size}, {size, -size}, {size, size}, {0, 1.5f * size}});
        break;
    }
  };
  auto arrowAt = [&](Vector2 at, Kind k) {
    GameObject* a = GameObject::Create("arrow");
    a->transform()->SetPosition(at);
    auto* rb = a->AddComponent<Rigidbody2D>();
    rb->set_continuous(true);
    rb->set_gravityScale(0);
    addShape(a, k, 0.1f);
    rb->set_velocity({60, 0});
    return a;
  };
  for (Kind kind : {Kind::Circle, Kind::Box, Kind::Polygon}) {
    for (Holder holder : {Holder::Static, Holder::Body, Holder::ChildOfBody, Holder::Arrow}) {
      for (const Bad& bad : bads) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(kind) << ", holder "
                                        << static_cast<int>(holder) << ", " << bad.name);
        Runtime::Get().Clear();
        Ground({0, -3});
        GameObject* target = GameObject::Create("target");
        target->transform()->SetPosition({3, 0});
        GameObject* shaped = target;
        if (holder == Holder::Body || holder == Holder::ChildOfBody) {
          target->AddComponent<Rigidbody2D>()->set_gravityScale(0);
          if (holder == Holder::ChildOfBody) {
            shaped = GameObject::Create("target part");
            shaped->transform()->SetParent(target->transform(), false);
          }
        }
        addShape(shaped, kind, 0.5f);
        auto* hits = target->AddComponent<Recorder>();
        GameObject* arrow = arrowAt({-2, 0}, kind);
        Step(2);
        Transform* victim = holder == Holder::Arrow ? arrow->transform() : shaped->transform();
        const Vector3 pos = victim->localPosition();
        const float rot = victim->localRotation();
        const Vector3 scale = victim->localScale();
        bad.apply(victim);
        Step(30);  // would abort in Box2D before
        // Made finite again, the shape is back in the world and a fresh arrow hits it.
        victim->SetLocalPosition(pos);
        victim->SetLocalRotation(rot);
        victim->SetLocalScale(scale);
        Step();
        if (holder != Holder::Arrow) {
          target->transform()->SetPosition({3, 0});
          target->transform()->SetRotation(0);
          if (auto* rb = target->GetComponent<Rigidbody2D>()) {
            rb->set_velocity({});
            rb->set_angularVelocity(0);
          }
          DestroyImmediate(arrow);
          arrow = arrowAt({-2, 0}, kind);
        } else {
          arrow->transform()->SetPosition({-2, 0});
          arrow->GetComponent<Rigidbody2D>()->set_velocity({60, 0});
        }
        hits->collisions = 0;
        Step(10);
        EXPECT_GE(hits->collisions, 1);
        Vector3 p = arrow->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      }
    }
  }
}

// A body handed motion that is not a number keeps what it had: the arrow flies on and hits.
TEST_F(PhysicsTest, NonFiniteMotionHandedToABodyIsIgnored) {
  const float nan = std::nanf(""), inf = INFINITY;
  const std::vector<std::pair<const char*, std::function<void(Rigidbody2D*)>>> cases = {
      {"velocity NaN",
       [=](Rigidbody2D* rb) {
         rb->set_velocity({nan, 1});
       }},
      {"velocity inf",
       [=](Rigidbody2D* rb) {
         rb->set_velocity({0, -inf});
       }},
      {"spin NaN", [=](Rigidbody2D* rb) { rb->set_angularVelocity(nan); }},
      {"force NaN",
       [=](Rigidbody2D* rb) {
         rb->AddForce({nan, 0}, ForceMode2D::Impulse);
       }},
      {"force at NaN point",
       [=](Rigidbody2D* rb) {
         rb->AddForceAtPosition({1, 0}, {nan, nan}, ForceMode2D::Force);
       }},
      {"torque inf", [=](Rigidbody2D* rb) { rb->AddTorque(inf, ForceMode2D::Impulse); }},
      {"move to NaN",
       [=](Rigidbody2D* rb) {
         rb->MovePosition({nan, 0});
       }},
      {"turn to inf", [=](Rigidbody2D* rb) { rb->MoveRotation(-inf); }},
  };
  for (const auto& [name, apply] : cases) {
    SCOPED_TRACE(name);
    Runtime::Get().Clear();
    GameObject* target = GameObject::Create("target");
    target->transform()->SetPosition({3, 0});
    target->AddComponent<BoxCollider2D>(Vector2{1, 1});
    auto* hits = target->AddComponent<Recorder>();
    GameObject* arrow = GameObject::Create("arrow");
    arrow->transform()->SetPosition({-2, 0});
    auto* rb = arrow->AddComponent<Rigidbody2D>();
    rb->set_continuous(true);
    rb->set_gravityScale(0);
    arrow->AddComponent<CircleCollider2D>(0.1f);
    rb->set_velocity({60, 0});
    Step();
    apply(rb);
    Step();
    Vector3 p = arrow->transform()->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_TRUE(std::isfinite(arrow->transform()->rotation()));
    EXPECT_NEAR(rb->velocity().x, 60, 1e-3f);
    Step(10);
    EXPECT_EQ(hits->collisions, 1);
  }
}

// A finite but enormous push can still overflow the solver into NaN through a hinge. The
// hinge carried that NaN impulse into every later step, so the arm was put back frozen step
// after step; once settled it must hang and swing again.
TEST_F(PhysicsTest, AHingedArmThatOverflowedSwingsAgain) {
  GameObject* shoulder = GameObject::Create("shoulder");
  auto* rs = shoulder->AddComponent<Rigidbody2D>();
  rs->set_bodyType(RigidbodyType2D::Static);
  GameObject* arm = GameObject::Create("arm");
  arm->transform()->SetPosition({0, -1});
  auto* ra = arm->AddComponent<Rigidbody2D>();
  arm->AddComponent<BoxCollider2D>(Vector2{0.2f, 2});
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->set_connectedBody(rs);
  hinge->set_anchor({0, 1});
  Step(5);
  ra->set_velocity({3e38f, -3e38f});
  ra->set_angularVelocity(3e38f);
  Step(3);
  // Pushed sideways, it swings back under the shoulder.
  ra->set_velocity({4, 0});
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 60; ++i) {
    Step();
    float x = arm->transform()->position().x;
    ASSERT_TRUE(std::isfinite(x));
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_GT(hi - lo, 0.3f);
  EXPECT_NEAR(arm->transform()->position().y, -1, 0.5f);
}

// A figure kept hidden (in a pool, or in a screen not opened yet) and switched on for the
// first time much later: its colliders enter the world without a heap allocation, as they
// would in a battle frame, nor does the world's step that first sees them. Whether built on
// and hidden, or built under a hidden parent.
TEST_F(PhysicsTest, AFigureBuiltHiddenEntersTheWorldWithoutAllocating) {
  // The loop's own first frame, and the world's with one collider (its step's lists grow
  // with the figure, when it is built).
  Ground({0, -5});
  Step();
  Runtime::Get().Clear();
  for (bool builtUnderHiddenParent : {true, false}) {
    SCOPED_TRACE(builtUnderHiddenParent ? "under a hidden parent" : "hidden after building");
    GameObject* holder = GameObject::Create("holder");
    if (builtUnderHiddenParent) holder->SetActive(false);
    GameObject* body = GameObject::Create("figure");
    body->transform()->SetParent(holder->transform(), false);
    body->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
    auto part = [&](const char* name) {
      GameObject* p = GameObject::Create(name);
      p->transform()->SetParent(body->transform(), false);
      return p;
    };
    part("torso")->AddComponent<BoxCollider2D>()->set_size({0.6f, 1.2f});
    part("head")->AddComponent<CircleCollider2D>()->set_radius(0.3f);
    part("bow")->AddComponent<PolygonCollider2D>()->set_points(
        {{0, 0}, {0.4f, -0.1f}, {0.6f, 0.3f}, {0.3f, 0.7f}, {-0.1f, 0.4f}, {-0.2f, 0.1f}});
    part("foot")->AddComponent<BoxCollider2D>(Vector2{0.3f, 0.1f});
    if (!builtUnderHiddenParent) {
      Step();
      holder->SetActive(false);
    }
    Step(3);
    holder->SetActive(true);
    HeapCount heap;
    Step();
    EXPECT_EQ(heap.count(), 0);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    Runtime::Get().Clear();
    Step();
  }
}
