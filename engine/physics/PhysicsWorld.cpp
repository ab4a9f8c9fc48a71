#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

namespace {

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

// A contact event copied out of Box2D; delivered after the step.
struct PendingContact {
  ContactKind kind;
  Ref<Collider2D> a, b;
  std::array<ContactPoint2D, 2> points{};  // normals point from a to b
  int count = 0;
  Vector2 relativeVelocity;  // a's velocity minus b's
};

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

std::pair<int, int> PairKey(Collider2D* a, Collider2D* b) {
  int x = a->GetInstanceID(), y = b->GetInstanceID();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

// Delivers one callback to every component of the receiver's object and of the object
// holding its body. Components are held by handle: a callback may destroy any of them.
template <class Fn>
void DeliverTo(Collider2D* receiver, Fn&& call) {
  GameObject* go = receiver->gameObject();
  if (!go || go->IsDestroying()) return;
  std::array<GameObject*, 2> targets{go, nullptr};
  if (Rigidbody2D* rb = receiver->attachedRigidbody())
    if (rb->gameObject() != go) targets[1] = rb->gameObject();
  // Not re-entered: a callback's own contacts wait for the dispatch that is running.
  static std::vector<Ref<Component>> comps;
  comps.clear();
  for (GameObject* t : targets)
    if (t)
      for (auto& c : t->components()) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || c->IsDestroying() || !c->gameObject() || !c->gameObject()->activeInHierarchy())
      continue;
    call(c);
  }
}

bool Touchable(Collider2D* c) {
  return c && !c->IsDestroying() && c->isActiveAndEnabled() && !c->gameObject()->IsDestroying();
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
  PhysicsWorld* owner = nullptr;
  std::vector<PendingContact> events;
  std::vector<PendingContact> batch;  // the events being delivered (kept for its capacity)
  // Fixture contacts per collider pair, so a collider made of several fixtures still
  // reports one enter and one exit.
  // A sorted flat list rather than a map: no allocation per new contact once it has grown.
  std::vector<std::pair<std::pair<int, int>, int>> touching;

  std::vector<std::pair<std::pair<int, int>, int>>::iterator FindTouching(std::pair<int, int> key) {
    return std::lower_bound(
        touching.begin(), touching.end(), key,
        [](const auto& e, const std::pair<int, int>& k) { return e.first < k; });
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    std::pair<int, int> key = PairKey(a, b);
    auto at = FindTouching(key);
    if (at != touching.end() && at->first == key) {
      if (at->second++ > 0) return;
    } else {
      touching.insert(at, {key, 1});
    }
    PendingContact e;
    e.a = a;
    e.b = b;
    if (fa->IsSensor() || fb->IsSensor()) {
      e.kind = ContactKind::TriggerEnter;
    } else {
      e.kind = ContactKind::CollisionEnter;
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      e.count = std::clamp(contact->GetManifold()->pointCount, 0, 2);
      for (int i = 0; i < e.count; ++i) {
        e.points[static_cast<size_t>(i)] = {
            {wm.points[i].x, wm.points[i].y}, {wm.normal.x, wm.normal.y}, wm.separations[i]};
      }
      b2Vec2 at = e.count > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
      b2Vec2 rv = fa->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                  fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
      e.relativeVelocity = {rv.x, rv.y};
    }
    events.push_back(e);
  }

  void EndContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    std::pair<int, int> key = PairKey(a, b);
    auto it = FindTouching(key);
    if (it == touching.end() || it->first != key) return;
    if (--it->second > 0) return;
    touching.erase(it);
    if (fa->IsSensor() || fb->IsSensor()) {
      PendingContact e;
      e.kind = ContactKind::TriggerExit;
      e.a = a;
      e.b = b;
      events.push_back(e);
    }
  }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return owner->ShouldCollide(a->gameObject()->layer(), b->gameObject()->layer());
  }

  void SayGoodbye(b2Joint* joint) override {
    if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer))
      PhysicsWorld::ForgetJoint(h);
  }

  void SayGoodbye(b2Fixture* fixture) override {
    if (Collider2D* c = ColliderOf(fixture)) PhysicsWorld::ForgetFixture(c, fixture);
  }
};

void PhysicsWorld::ForgetFixture(Collider2D* c, void* fixture) {
  std::erase(c->fixtures_, static_cast<b2Fixture*>(fixture));
  if (c->fixtures_.empty()) c->builtOn_ = nullptr;
  c->dirty_ = true;
}

void PhysicsWorld::ForgetJoint(HingeJoint2D* j) {
  j->joint_ = nullptr;
  j->dirty_ = true;
}

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld w;
  return w;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  gravityX_ = Physics2D::gravity.x;
  gravityY_ = Physics2D::gravity.y;
  world_ = new b2World(b2Vec2(gravityX_, gravityY_));
  world_->SetContactListener(impl_.get());
  world_->SetContactFilter(impl_.get());
  world_->SetDestructionListener(impl_.get());
}

PhysicsWorld::~PhysicsWorld() {
  delete world_;
  world_ = nullptr;
}

b2Body* PhysicsWorld::ground() {
  if (!ground_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

namespace {
// A step copies each list into its scratch: the scratch grows with the list, when a body or
// collider comes (mostly as a figure is built), not in the step that first sees it.
template <class T>
void Grow(std::vector<T*>& list, std::vector<T*>& scratch, T* item) {
  list.push_back(item);
  if (scratch.capacity() < list.capacity()) scratch.reserve(list.capacity());
}
}  // namespace

void PhysicsWorld::Add(Rigidbody2D* rb) {
  Grow(bodies_, bodyScratch_, rb);
  if (orderScratch_.capacity() < bodies_.capacity()) orderScratch_.reserve(bodies_.capacity());
  attachmentsDirty_ = true;
}
void PhysicsWorld::Remove(Rigidbody2D* rb) {
  std::erase(bodies_, rb);
  attachmentsDirty_ = true;
}
void PhysicsWorld::Add(Collider2D* c) {
  Grow(colliders_, colliderScratch_, c);
}
void PhysicsWorld::Remove(Collider2D* c) {
  std::erase(colliders_, c);
}
void PhysicsWorld::Add(HingeJoint2D* j) {
  Grow(joints_, jointScratch_, j);
}
void PhysicsWorld::Remove(HingeJoint2D* j) {
  std::erase(joints_, j);
}

bool PhysicsWorld::ShouldCollide(int layerA, int layerB) const {
  return !Physics2D::GetIgnoreLayerCollision(layerA, layerB);
}

void PhysicsWorld::Refilter() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::SyncBeforeStep(float dt) {
  if (Physics2D::gravity.x != gravityX_ || Physics2D::gravity.y != gravityY_) {
    gravityX_ = Physics2D::gravity.x;
    gravityY_ = Physics2D::gravity.y;
    world_->SetGravity(b2Vec2(gravityX_, gravityY_));
    // Box2D leaves sleeping bodies where they are when gravity changes.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
  }
  // Copies: a refresh never adds or removes components, but stay safe anyway.
  std::vector<Rigidbody2D*>& bodies = bodyScratch_;
  bodies.assign(bodies_.begin(), bodies_.end());
  for (Rigidbody2D* rb : bodies) rb->PreStep(dt);
  bool all = attachmentsDirty_;
  attachmentsDirty_ = false;
  std::vector<Collider2D*>& colliders = colliderScratch_;
  colliders.assign(colliders_.begin(), colliders_.end());
  for (Collider2D* c : colliders) c->Refresh(all);
  for (Rigidbody2D* rb : bodies)
    if (rb->massDirty_) rb->ApplyMass();
  std::vector<HingeJoint2D*>& joints = jointScratch_;
  joints.assign(joints_.begin(), joints_.end());
  for (HingeJoint2D* j : joints) j->Refresh(all);
  syncedClock_ = Transform::clock();
}

void PhysicsWorld::SyncForQuery() {
  // Setters of colliders, bodies and joints only mark them; those marks count too.
  bool marked = attachmentsDirty_ || Transform::clock() != syncedClock_;
  // (A switched-off collider stays marked until it is on again, which ticks the clock.)
  for (size_t i = 0; !marked && i < colliders_.size(); ++i)
    marked = colliders_[i]->dirty_ && colliders_[i]->Wanted();
  for (size_t i = 0; !marked && i < bodies_.size(); ++i)
    marked = bodies_[i]->massDirty_ && bodies_[i]->isActiveAndEnabled();
  for (size_t i = 0; !marked && i < joints_.size(); ++i) marked = joints_[i]->dirty_;
  if (!marked) return;
  SyncBeforeStep(0);
}

void PhysicsWorld::Step(float dt) {
  SyncBeforeStep(dt);
  world_->Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
  SettleNonFinite();
  // Parents first, so a child body's world pose is written over its parent's final one.
  std::vector<DepthOrder>& order = orderScratch_;
  order.clear();
  for (Rigidbody2D* rb : bodies_) {
    int depth = 0;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
    order.push_back({depth, order.size(), rb});
  }
  // Stable by registration; std::sort with the index as tie-break needs no buffer, where
  // stable_sort would take one every step.
  std::sort(order.begin(), order.end(), [](const DepthOrder& x, const DepthOrder& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.index < y.index;
  });
  for (const DepthOrder& o : order) o.body->PostStep();
  Dispatch();
}

namespace {

bool Finite(const b2Body& b) {
  const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(b.GetAngle()) &&
         std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(b.GetAngularVelocity());
}

}  // namespace

// A limb posed by code while its hinges pull it elsewhere can drive the solver's impulses to
// NaN; they spread to every body of the island, static ones too, then into the objects'
// poses and shapes, and a later step's time-of-impact check aborts the game. Such a body
// goes back to its object's pose (not yet overwritten this step), at rest.
void PhysicsWorld::SettleNonFinite() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (Finite(*b)) continue;
    Transform* t = nullptr;
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer))
      t = rb->transform();
    else if (b2Fixture* f = b->GetFixtureList())
      if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer)) t = c->transform();
    Vector3 at = t ? t->position() : Vector3{};
    float angle = t ? t->rotation() * Mathf::Deg2Rad : 0;
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(angle)) at = {}, angle = 0;
    if (b->GetType() == b2_staticBody) {
      // Box2D leaves a static body's velocity alone when it is set, yet the solver wrote NaN
      // there; it then poisoned every island the body joined, step after step. Changing the
      // type back to static clears it.
      b->SetType(b2_kinematicBody);
      b->SetType(b2_staticBody);
    }
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    b->SetTransform(b2Vec2(at.x, at.y), angle);
    // Its hinges carry the impulses that went to NaN into every later step: they are made
    // afresh before the next one.
    for (b2JointEdge* je = b->GetJointList(); je; je = je->next)
      if (auto* h = reinterpret_cast<HingeJoint2D*>(je->joint->GetUserData().pointer))
        h->dirty_ = true;
    if (!warnedNonFinite_) {
      warnedNonFinite_ = true;
      Debug::LogWarning("physics: a step left " +
                        (t ? t->gameObject()->name() : std::string("a body")) +
                        " with no finite pose; it is put back where its object is, at rest");
    }
  }
}

void PhysicsWorld::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // Callbacks may end contacts (disable, destroy), which queues more events; deliver
  // those too, but never loop forever.
  for (int round = 0; round < 8 && !impl_->events.empty(); ++round) {
    std::vector<PendingContact>& batch = impl_->batch;
    batch.clear();
    batch.swap(impl_->events);
    for (const PendingContact& e : batch) {
      Collider2D* a = e.a.get();
      Collider2D* b = e.b.get();
      if (!a || !b) continue;
      if (e.kind == ContactKind::TriggerExit) {
        DeliverTo(a, [&](Component* c) { c->OnTriggerExit2D(e.b.get()); });
        if (e.a.get() && e.b.get())
          DeliverTo(b, [&](Component* c) { c->OnTriggerExit2D(e.a.get()); });
        continue;
      }
      // An earlier callback may have switched one side off or destroyed it.
      if (!Touchable(a) || !Touchable(b)) continue;
      if (e.kind == ContactKind::TriggerEnter) {
        DeliverTo(a, [&](Component* c) {
          if (Collider2D* o = e.b.get()) c->OnTriggerEnter2D(o);
        });
        if (e.a.get() && e.b.get())
          DeliverTo(b, [&](Component* c) {
            if (Collider2D* o = e.a.get()) c->OnTriggerEnter2D(o);
          });
        continue;
      }
      auto make = [&](Collider2D* self, Collider2D* other, bool flip) {
        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = self->attachedRigidbody();
        col.gameObject = other->gameObject();
        col.transform = other->transform();
        col.contactCount = e.count;
        for (int i = 0; i < e.count; ++i) {
          ContactPoint2D p = e.points[static_cast<size_t>(i)];
          // Stored normals point from a to b; each side sees one pointing at itself.
          if (!flip) p.normal = -p.normal;
          col.contacts[static_cast<size_t>(i)] = p;
        }
        col.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
        return col;
      };
      {
        Collision2D col = make(a, b, false);
        DeliverTo(a, [&](Component* c) {
          if (e.b.get()) c->OnCollisionEnter2D(col);
        });
      }
      a = e.a.get();
      b = e.b.get();
      if (a && b && !b->IsDestroying()) {
        Collision2D col = make(b, a, true);
        DeliverTo(b, [&](Component* c) {
          if (e.a.get()) c->OnCollisionEnter2D(col);
        });
      }
    }
  }
  impl_->events.clear();
  dispatching_ = false;
}

}  // namespace engine
